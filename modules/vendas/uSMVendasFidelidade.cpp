// TSMVendas: the loyalty transaction of a sale, left "pending" for the outside scoring step.
#include "common/ZuDialogs.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sale's tickets, each once whichever item tables list it (a derived table joined to the tickets by
// id: as an IN subquery the union would be run against every ticket).
#define PASSAGENS_DA_VENDA                                                                                  \
    "SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id"                                         \
    " UNION SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = :Venda_Id"                                  \
    " UNION SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = :Venda_Id"                                     \
    " UNION SELECT MSGPA50_Id FROM VendaItemTerceiro WHERE Venda_Id = :Venda_Id"

// The paying tickets: in force, with a fare, of a type the setting does not list. Their paid value
// counts the complement's fees and takes off the ticket's discount items; the CPF is that of the
// person's first natural-person row (Fisica: whether there is one).
const char* const kPassagensPagantes =
    "SELECT M.Id,"
    "       IFNULL(M.Tarifa, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0)"
    "       + IFNULL(M.Seguro, 0) + IFNULL(M.Balsa, 0) + IFNULL(M.Pedagio, 0) + IFNULL(M.TaxaEmb, 0)"
    "       - IFNULL((SELECT SUM(D.ValorDesconto) FROM MyOrb.DescontoItem D"
    "                  WHERE D.Empresa = M.Codigo AND D.Modelo = TRIM(M.Modelo) AND D.Serie = TRIM(M.Serie)"
    "                    AND D.Bilhete = M.Bilhete), 0) AS Valor,"
    "       (SELECT PF.CPF FROM PessoaFisica PF WHERE PF.Pessoa_Id = C.Pessoa_Id ORDER BY PF.Pessoa_Id LIMIT 1) AS CPF,"
    "       EXISTS (SELECT 1 FROM PessoaFisica PF WHERE PF.Pessoa_Id = C.Pessoa_Id) AS Fisica,"
    "       LOWER(P.eMailWeb) AS Email"
    "  FROM (" PASSAGENS_DA_VENDA ") I"
    "  JOIN MyOrb.MSGPA50 M ON M.Id = I.MSGPA50_Id"
    "  LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
    "  LEFT JOIN Pessoa P ON P.Id = C.Pessoa_Id"
    " WHERE M.SitBilh = 'N' AND M.Tarifa > 0"
    "   AND (IFNULL(M.TipoBilh, '') = '' OR LOCATE(M.TipoBilh, :TiposExcluidos) = 0)"
    " ORDER BY M.Id";

// The header's data from the sale: its seller, its payments and the instalments of its first credit
// card payment.
const char* const kCabecalho =
    "SELECT V.Pessoa_Id_Vendedor,"
    "       (SELECT COUNT(*) FROM VendaPagamento VP WHERE VP.Venda_Id = V.Id) AS QtdPagamentos,"
    "       (SELECT VP.Tipo FROM VendaPagamento VP WHERE VP.Venda_Id = V.Id ORDER BY VP.Id LIMIT 1) AS Tipo,"
    "       (SELECT I.QtdParcela FROM VendaPagamentoItem I JOIN VendaPagamento VP ON VP.Id = I.VendaPagamento_Id"
    "         WHERE VP.Venda_Id = V.Id AND I.Operacao = 'Crédito' ORDER BY I.Id LIMIT 1) AS QtdParcela"
    "  FROM Venda V WHERE V.Id = :Venda_Id";

const char* const kInserirCabecalho =
    "INSERT INTO TransacaoFidelidade (Referencia_Id, ReferenciaTipo, Pessoa_Id, ValorTotal, ValorDesconto,"
    " FormaPagamento, NumeroParcela, Sistema)"
    " VALUES (:Referencia_Id, 'Venda', :Pessoa_Id, :ValorTotal, 0, :FormaPagamento, :NumeroParcela, 'Zgv')";

const char* const kInserirItem =
    "INSERT INTO TransacaoFidelidadeItens (TransacaoFidelidade_Id, Documento, Email, MSGPA50_Id, Valor,"
    " SituacaoBilhete, SituacaoTransacao)"
    " VALUES (:TransacaoFidelidade_Id, :Documento, :Email, :MSGPA50_Id, :Valor, 'Novo', 'pending')";

void AtribuirOuNulo(db::TParam& p, const std::optional<std::string>& v)
{
    if (v)
        p.SetAsString(*v);
    else
        p.Clear();
}

struct Pagante {
    std::int32_t Id = 0;
    rtl::Currency Valor;
    std::optional<std::string> CPF;
    std::optional<std::string> Email;
    bool Fisica = false;
};

std::vector<Pagante> PassagensPagantes(std::int32_t Venda_Id, const std::string& excluidos)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kPassagensPagantes);
    q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    q->ParamByName("TiposExcluidos").SetAsString(excluidos);
    q->Open();
    std::vector<Pagante> lista;
    for (q->First(); !q->Eof(); q->Next()) {
        Pagante p;
        p.Id = q->FieldByName("Id").AsInteger();
        p.Valor = q->FieldByName("Valor").AsCurrency();
        if (!q->FieldByName("CPF").IsNull()) p.CPF = q->FieldByName("CPF").AsString();
        if (!q->FieldByName("Email").IsNull()) p.Email = q->FieldByName("Email").AsString();
        p.Fisica = q->FieldByName("Fisica").AsInteger() != 0;
        lista.push_back(std::move(p));
    }
    return lista;
}

// Inserts the header of the sale and answers its id; ValorTotal counts the tickets whose person has
// a natural-person row.
std::int32_t GravarCabecalho(std::int32_t Venda_Id, const std::vector<Pagante>& passagens)
{
    rtl::Currency total;
    for (const Pagante& p : passagens)
        if (p.Fisica) total += p.Valor;

    auto venda = KorvaneServidor->CriarADQueryGravacao(kCabecalho);
    venda->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    venda->Open();
    const std::int32_t qtd = venda->FieldByName("QtdPagamentos").AsInteger();
    const std::string forma = qtd > 1 ? "Multi pagamento" : qtd == 1 ? venda->FieldByName("Tipo").AsString() : "Dinheiro";

    auto i = KorvaneServidor->CriarADQueryGravacao(kInserirCabecalho);
    i->ParamByName("Referencia_Id").SetAsInteger(Venda_Id);
    if (venda->IsEmpty() || venda->FieldByName("Pessoa_Id_Vendedor").IsNull())
        i->ParamByName("Pessoa_Id").Clear();
    else
        i->ParamByName("Pessoa_Id").SetAsInteger(venda->FieldByName("Pessoa_Id_Vendedor").AsInteger());
    i->ParamByName("ValorTotal").SetAsCurrency(total);
    i->ParamByName("FormaPagamento").SetAsString(forma);
    if (venda->IsEmpty() || venda->FieldByName("QtdParcela").IsNull())
        i->ParamByName("NumeroParcela").Clear();
    else
        i->ParamByName("NumeroParcela").SetAsInteger(venda->FieldByName("QtdParcela").AsInteger());
    i->ExecSQL();
    return KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
}

} // namespace

void TSMVendas::GravarTransacaoFidelidade(std::int32_t Venda_Id)
{
    try {
        // A level of the caller's transaction (a transaction of its own when the point of sale calls
        // directly): a failure never leaves a header without its items.
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        const std::string excluidos = rtl::Trim(TParametro().AsString("TipoBilheteNaoPontuaFidelidade"));
        const std::vector<Pagante> passagens = PassagensPagantes(Venda_Id, excluidos);

        std::int32_t cabecalho = 0;
        for (const Pagante& p : passagens) {
            if (!p.CPF) continue;
            if (cabecalho == 0) cabecalho = GravarCabecalho(Venda_Id, passagens);
            auto i = KorvaneServidor->CriarADQueryGravacao(kInserirItem);
            i->ParamByName("TransacaoFidelidade_Id").SetAsInteger(cabecalho);
            i->ParamByName("Documento").SetAsString(*p.CPF);
            AtribuirOuNulo(i->ParamByName("Email"), p.Email);
            i->ParamByName("MSGPA50_Id").SetAsInteger(p.Id);
            i->ParamByName("Valor").SetAsCurrency(p.Valor);
            i->ExecSQL();
        }
        nivel.Confirmar();
    } catch (const std::exception&) {
        GerarErro("Erro ao gravar dados da transação do Fidelidade");
    }
}
