// TSMPagamento: a cash payment added by hand to a sale, and the payment of a parcel.
#include "common/ZuDialogs.h"
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/EmailPagamento.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <memory>
#include <string>

namespace {

const char* const kInserirDinheiro = "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (:Venda_Id, 'Dinheiro', :Valor)";

const char* const kInserirDinheiroEmpresa =
    "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES (:Venda_Id, 'Dinheiro', :Valor, :PessoaEmpresa_Id)";

const char* const kAgenciaDaVenda = "SELECT Seccionamento_Id FROM Venda WHERE Id = :Venda_Id ";

const char* const kEncomendaPaga = "SELECT Valor AS Valor FROM EncomendaPagamento   WHERE Encomenda_Id = :Encomenda_Id ";

const char* const kInserirEncomendaPagamento =
    "INSERT INTO EncomendaPagamento (Encomenda_Id, Tipo, Valor) VALUES (:Encomenda_Id, :Tipo, :Valor);";

std::string Valor(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }

// The cash row, its posting, the system-log row and the e-mail, in one transaction; without a
// company (nullptr) the row's PessoaEmpresa_Id stays NULL.
void GerarDinheiro(TSMPagamento& modulo, std::int32_t Venda_Id, std::int32_t Usuario_Id, const std::int32_t* Empresa_Id, rtl::Currency cValor)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao nivel(conexao);
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(Empresa_Id ? kInserirDinheiroEmpresa : kInserirDinheiro);
            q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
            q->ParamByName("Valor").SetAsCurrency(cValor);
            if (Empresa_Id) q->ParamByName("PessoaEmpresa_Id").SetAsInteger(*Empresa_Id);
            q->ExecSQL();
        }
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kAgenciaDaVenda);
            q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
            q->Open();
            const std::int32_t agencia = q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
            zucard::Lancamento l;
            l.SeccionamentoCartaoZuCard_Id = zucard::Credencial(agencia, zucard::Escolha::PrimeiraAtiva);
            if (l.SeccionamentoCartaoZuCard_Id != 0) {
                l.Tipo = "Venda";
                l.Venda_Id = Venda_Id;
                l.Valor = cValor;
                l.Observacao = "Inclusão manual detalhes da passagem";
                zucard::Lancar(l);
            }
        }

        const std::string venda = std::to_string(Venda_Id);
        KorvaneServidor->LogBanco("Korvane", "Inclusão manual de forma de pagamento",
                                  "Inclusão de pagamento: \r\nNúmero da Venda......: " + venda +
                                      "\r\nTipo de pagamento....: Dinheiro \r\nValor do pagamento...: " + Valor(cValor),
                                  "", 0, Usuario_Id);

        pagamento::EnviarEmailPagamento(conexao, "Inclusão Pagto Venda N° ( " + venda + ")",
                                        {"Inclusão manual de forma de pagamento", "", "Venda N°.............: " + venda,
                                         "Tipo de pagamento....: Dinheiro", "Valor do pagamento...: " + Valor(cValor),
                                         "Usuário..............: " + std::to_string(Usuario_Id) + " - " +
                                             modulo.NomeUsuario(Usuario_Id)});
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao gerar pahamento em dinheiro: ") + erro.what());
    }
}

} // namespace

bool TSMPagamento::GerarPagamentoDinheiro(std::int32_t iVenda_Id, std::int32_t iUsuario_Id, rtl::Currency cValor)
{
    GerarDinheiro(*this, iVenda_Id, iUsuario_Id, nullptr, cValor);
    return true;
}

bool TSMPagamento::GerarPagamentoDinheiro_Empresa(std::int32_t iVenda_Id, std::int32_t iUsuario_Id,
                                                  std::int32_t iEmpresa_Id, rtl::Currency cValor)
{
    GerarDinheiro(*this, iVenda_Id, iUsuario_Id, &iEmpresa_Id, cValor);
    return true;
}

bool TSMPagamento::GravarEncomendaPagamento(std::int32_t pEncomenda_Id, const std::string& cTipo, rtl::Currency vValor)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kEncomendaPaga);
    q->ParamByName("Encomenda_Id").SetAsInteger(pEncomenda_Id);
    q->Open();
    if (!q->IsEmpty()) {
        const rtl::Currency pago = q->FieldByName("Valor").AsCurrency();
        if (vValor > pago)
            GerarErro("Já existe pagamento para encomenda informada: " + std::to_string(pEncomenda_Id) +
                      " valor pago: " + Valor(pago));
        return true;
    }
    try {
        auto i = KorvaneServidor->CriarADQueryGravacao(kInserirEncomendaPagamento);
        i->ParamByName("Encomenda_Id").SetAsInteger(pEncomenda_Id);
        i->ParamByName("Tipo").SetAsString(cTipo);
        i->ParamByName("Valor").SetAsCurrency(vValor);
        i->ExecSQL();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao gravar encomenda pagamento: ") + erro.what());
    }
    return true;
}
