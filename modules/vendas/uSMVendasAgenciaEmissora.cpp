// TSMVendas: moving a ticket, or the voucher tickets of a sale made on board, to another issuing agency
// (MyOrb.MSGPA50.CodAgExt), with a history line on every ticket moved. The embarked sale also moves its
// sales to the new agency and the cash they took from the old agency's branded card to the new one's.
//
// Both run on the session's write connection. A code that names no agency is refused before anything
// is written. Each ticket is locked before its previous agency is read; the embarked sale locks its
// tickets and their sales before it reads them, at READ COMMITTED, so that two changes of one sale
// take turns and the second sees the first one's agencies and card postings.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kPrefixoVendaEmbarcada = "Erro ao atualizar a agência emitente da venda: ";
const char* const kCrLf = "\r\n";

const char* const kTravarBilhete = "SELECT CodAgExt FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kAgenciaPorCodigo = "SELECT Codigo, Nome FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1";
const char* const kAlterarAgencia = "UPDATE MyOrb.MSGPA50 SET CodAgExt = :CodAgExt WHERE Id = :Id";

// The embarked sale's tickets and the sales they belong to, locked in that order.
const char* const kTravarBilhetesEmbarcados =
    "SELECT P.Id FROM Embarcado.Passagem E JOIN MyOrb.MSGPA50 P ON P.Id = E.MSGPA50_Id"
    " WHERE E.Venda_Id = :Venda_Id ORDER BY P.Id FOR UPDATE";
const char* const kTravarVendasEmbarcadas =
    "SELECT V.Id FROM Venda V WHERE V.Id IN (SELECT I.Venda_Id FROM VendaItemBPe I"
    "  JOIN Embarcado.Passagem E ON E.MSGPA50_Id = I.MSGPA50_Id WHERE E.Venda_Id = :Venda_Id)"
    " ORDER BY V.Id FOR UPDATE";

// The embarked sale's tickets whose issuing agency exists, each with that agency, its sale (its first
// BPe item; NULL without one) and the first existing ticket issued from it or substituting it.
const char* const kBilhetesEmbarcados =
    "SELECT P.Id, TRIM(P.Modelo) AS Modelo, S.Id AS Seccionamento_Id,"
    "  (SELECT I.Venda_Id FROM VendaItemBPe I WHERE I.MSGPA50_Id = P.Id ORDER BY I.Id LIMIT 1) AS Venda_Id,"
    "  (SELECT L.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo L"
    "    JOIN MyOrb.MSGPA50 X ON X.Id = L.Passagem_Id_Vinculada"
    "   WHERE L.Passagem_Id_Principal = P.Id AND L.Tipo IN (3, 10) ORDER BY L.Id LIMIT 1) AS Emitida_Id"
    " FROM Embarcado.Passagem E"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = E.MSGPA50_Id"
    "  JOIN Seccionamento S ON S.Codigo = P.CodAgExt"
    " WHERE E.Venda_Id = :Venda_Id ORDER BY P.Id";
const char* const kModeloBilhete = "SELECT TRIM(Modelo) AS Modelo FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kDinheiroDaVenda =
    "SELECT COALESCE(SUM(Valor), 0) AS Valor FROM VendaPagamento WHERE Venda_Id = :Venda_Id AND Tipo = 'Dinheiro'";
const char* const kAlterarAgenciaVenda = "UPDATE Venda SET Seccionamento_Id = :Seccionamento_Id WHERE Id = :Id";

const char* const kObservacaoAjuste = "Lançamento automático - Ajuste de venda embarcada";

std::string AgenciaNaoEncontrada(const std::string& codigo) { return "Agência emitente não encontrada: " + codigo; }

// One ticket's change on the connection, in whatever transaction it holds: the ticket locked, its
// previous agency read, the new code written and the history line appended.
void TrocarAgencia(db::Connection* c, std::int32_t Passagem_Id, const std::string& codigo, const TSessao& sessao,
                   const std::string& dataHora)
{
    const std::string atual = vendas::Consultar<std::string>(c, kTravarBilhete, {{"Id", Passagem_Id}}, "CodAgExt");
    std::string anterior;
    {
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kAgenciaPorCodigo);
        db::AssignParams(q.Params(), {{"Codigo", atual}});
        q.Open();
        if (!q.IsEmpty()) anterior = q.FieldByName("Codigo").AsString() + " - " + q.FieldByName("Nome").AsString();
    }
    vendas::Executar(c, kAlterarAgencia, {{"CodAgExt", codigo}, {"Id", Passagem_Id}});
    const std::string texto = std::string("Operação........: Alteração de agência emitente (Venda embarcada)\r\n") +
                              "Agência anterior: " + anterior + kCrLf +
                              "Agência nova....: " + KorvaneServidor->Seccionamento_Descricao(codigo) + kCrLf +
                              "Data e hora.....: " + dataHora + " ( Servidor ) " + kCrLf +
                              "Seccionamento...: " + sessao.Seccionamento_Codigo + " - " + sessao.Seccionamento_Nome +
                              kCrLf + "Usuário.........: " + sessao.Funcionario_CodigoSAT + " - " +
                              sessao.Funcionario_NomeUsual + kCrLf;
    KorvaneServidor->GravarHistoricoPassagem(Passagem_Id, texto, c);
}

struct BilheteEmbarcado {
    std::int32_t Id = 0;
    std::string Modelo;
    std::int32_t Seccionamento_Id = 0;
    std::int32_t Venda_Id = 0;
    std::int32_t Emitida_Id = 0;
};

std::vector<BilheteEmbarcado> BilhetesEmbarcados(db::Connection* c, std::int32_t Venda_Id)
{
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kBilhetesEmbarcados);
    db::AssignParams(q.Params(), {{"Venda_Id", Venda_Id}});
    q.Open();
    std::vector<BilheteEmbarcado> bilhetes;
    for (q.First(); !q.Eof(); q.Next()) {
        BilheteEmbarcado b;
        b.Id = q.FieldByName("Id").AsInteger();
        b.Modelo = q.FieldByName("Modelo").AsString();
        b.Seccionamento_Id = q.FieldByName("Seccionamento_Id").AsInteger();
        b.Venda_Id = q.FieldByName("Venda_Id").IsNull() ? 0 : q.FieldByName("Venda_Id").AsInteger();
        b.Emitida_Id = q.FieldByName("Emitida_Id").IsNull() ? 0 : q.FieldByName("Emitida_Id").AsInteger();
        bilhetes.push_back(std::move(b));
    }
    return bilhetes;
}

bool TemCartaoAtivo(std::int32_t Seccionamento_Id)
{
    return zucard::Credencial(Seccionamento_Id, zucard::Escolha::PrimeiraAtivaComToken) > 0;
}

} // namespace

void TSMVendas::AlterarAgenciaEmitentePassagem(std::int32_t pPassagem_Id, const std::string& pAgencia_Codigo,
                                               const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
    if (KorvaneServidor->Seccionamento_Id(pAgencia_Codigo) == 0) GerarErro(AgenciaNaoEncontrada(pAgencia_Codigo));
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The change and its history line stand or fall together.
    db::NivelTransacao nivel(c, true);
    TrocarAgencia(c, pPassagem_Id, pAgencia_Codigo, sessao, rtl::DateTimeToStr(DataHoraBanco()));
    nivel.Confirmar();
}

void TSMVendas::AlterarAgenciaEmitenteVendaEmbarcada(std::int32_t pVenda_Id, const std::string& pAgencia_Codigo,
                                                     const std::shared_ptr<TSessao>& pSessao)
{
    try {
        const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
        const std::int32_t nova = KorvaneServidor->Seccionamento_Id(pAgencia_Codigo);
        if (nova == 0) GerarErro(AgenciaNaoEncontrada(pAgencia_Codigo));

        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao nivel(c, true);
        vendas::Existe(c, kTravarBilhetesEmbarcados, {{"Venda_Id", pVenda_Id}});
        vendas::Existe(c, kTravarVendasEmbarcadas, {{"Venda_Id", pVenda_Id}});
        const std::string dataHora = rtl::DateTimeToStr(DataHoraBanco());

        std::int32_t antiga = 0;
        std::int32_t ultimaVenda = 0;
        std::set<std::int32_t> vendasMovidas;
        for (const BilheteEmbarcado& b : BilhetesEmbarcados(c, pVenda_Id)) {
            if (!rtl::SameText(b.Modelo, "VOUCHER")) continue;
            antiga = b.Seccionamento_Id;
            TrocarAgencia(c, b.Id, pAgencia_Codigo, sessao, dataHora);
            // The ticket issued on board from the voucher moves with it.
            if (b.Emitida_Id != 0) {
                const std::string modelo =
                    vendas::Consultar<std::string>(c, kModeloBilhete, {{"Id", b.Emitida_Id}}, "Modelo");
                if (rtl::SameText(modelo.substr(0, 3), "EMB"))
                    TrocarAgencia(c, b.Emitida_Id, pAgencia_Codigo, sessao, dataHora);
            }
            vendas::Executar(c, kAlterarAgenciaVenda, {{"Seccionamento_Id", nova}, {"Id", b.Venda_Id}});
            ultimaVenda = b.Venda_Id;
            if (b.Venda_Id != 0) vendasMovidas.insert(b.Venda_Id);
        }

        // Each sale's cash once, however many of its tickets are vouchers.
        rtl::Currency valor;
        for (std::int32_t v : vendasMovidas)
            valor = valor + vendas::Consultar<rtl::Currency>(c, kDinheiroDaVenda, {{"Venda_Id", v}}, "Valor");
        if (valor > rtl::Currency()) {
            if (TemCartaoAtivo(antiga))
                ZucardVendaTransacaoCartao("Devolução", antiga, ultimaVenda, 0, 0, valor, kObservacaoAjuste);
            if (TemCartaoAtivo(nova))
                ZucardVendaTransacaoCartao("Venda", nova, ultimaVenda, 0, 0, valor, kObservacaoAjuste);
        }
        nivel.Confirmar();
    } catch (const std::exception& e) {
        throw rtl::Exception(kPrefixoVendaEmbarcada + std::string(e.what()));
    }
}
