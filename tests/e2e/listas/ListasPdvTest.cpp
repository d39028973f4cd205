// The agent settlement served by korvane-servidor: a point of sale over TCP and a web client over
// REST read the link-payment list (its fixed fields and sizes), the agent's cash and the agency's
// cash statement, and a database failure reaches them behind the list's prefix.
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using namespace std::chrono_literals;
using V = std::vector<std::string>;

namespace {

// Agency 90001 ("9001"), agent Ana ("A901"); her sale 90701 of the 10th paid 45.00 by link (approved
// and confirmed) and 50.00 in cash, with 10.00 more taken in cash by the online channel; the agency's
// cash movement of the 10th took 100.00 in and paid 30.00 out.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento WHERE Id = 90001 OR Codigo = '9001';
DELETE FROM Pessoa WHERE Id IN (90001, 90011); DELETE FROM PessoaFuncionario WHERE Pessoa_Id = 90001;
DELETE FROM PessoaEmpresa WHERE Pessoa_Id = 90011;
)SQL" + korvane::test::Cenario().Agencia(90001, "9001", "Agência Centro").Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (90001, 'Ana Lima', 'Ana'), (90011, 'Viação Um', 'Um');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (90001, 'F901', 'A901');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (90011, '901', 90011);
DELETE FROM Venda WHERE Id BETWEEN 90000 AND 90999; DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 90000 AND 90999; DELETE FROM ALP WHERE Id BETWEEN 90000 AND 90999;
DELETE FROM ALPPlanoAcerto WHERE ALP_Id BETWEEN 90000 AND 90999; DELETE FROM PlanoAcerto WHERE Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamentoItem WHERE Id = 90701; DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id = 90701;
DELETE FROM ZuPassagem.Pagamento WHERE Venda_Id BETWEEN 90000 AND 90999;
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Sistema, Pessoa_Id_Vendedor, DataRegistro) VALUES
 (90701, 90001, 'Venda', 1, 'ZGV', 90001, '2026-03-10');
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES
 (90701, 90701, 'Pagamento por link', 45.00, 90011), (90702, 90701, 'Dinheiro', 50.00, 90011);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, AutorizacaoCodigo) VALUES
 (90701, 90701, 'Link', 2, 'K701');
INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (90701, 'Aprovado'), (90701, 'Confirmado');
INSERT INTO ZuPassagem.Pagamento (Venda_Id, Tipo, Valor) VALUES (90701, 'money', 10.00);
DELETE FROM MovimentoFinanceiroItem WHERE MovimentoFinanceiro_Id = 90701; DELETE FROM MovimentoFinanceiro WHERE Id = 90701;
REPLACE INTO DocumentoFinanceiro (Id, Descricao) VALUES (1, 'Passagem'), (3, 'Devolução');
INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id, DataHoraAbertura) VALUES (90701, 90001, 1, '2026-03-10 07:00:00');
INSERT INTO MovimentoFinanceiroItem (MovimentoFinanceiro_Id, DocumentoFinanceiro_Id, DocumentoFinanceiro_Documento_Id,
  ValorEntrada, ValorSaida) VALUES (90701, 1, 701, 100.00, NULL), (90701, 3, 702, NULL, 30.00);
)SQL";

class ListasPdv : public e2e::EventoNoServidor<kDados> {
protected:
    // A REST POST of a method (quoted, so not its "update" form) with the inputs in the body.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMAgencia/%22" + metodo + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
};

const char* const kDia = "2026-03-10 00:00:00.000";

// The link list as the client reads it: the fixed fields with their sizes, the payment once per
// good situation.
void ConferirLink(const rtl::TBytes& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    const e2e::CampoEsperado campos[] = {
        {"Venda_Id", data::ftInteger, 0, "90701"},
        {"ALP_Id", data::ftInteger, 0, "0"},
        {"Valor", data::ftCurrency, 0, "45,00"},
        {"CodigoAutorizacao", data::ftString, 15, "K701"},
        {"QtdParcela", data::ftInteger, 0, "2"},
        {"Descricao", data::ftString, 30, "Pagamento por link"},
        {"Tipo", data::ftString, 10, "Link"},
    };
    cds.First();
    e2e::ConferirCampos(cds, campos);
    EXPECT_EQ(cds.RecordCount(), 2);
}

bj::value Extrato(const char* agencia, double dia)
{
    return bj::value{{"type", "uTipo.TExtratoMovimentoFinanceiroDinheiro"},
                     {"id", 1},
                     {"fields", {{"Agencia_Codigo", agencia}, {"DataVenda", dia}}}};
}

// 10 March 2026 as a day number.
constexpr double kDiaNumero = 46091;

} // namespace

TEST_F(ListasPdv, PointOfSaleReadsTheSettlementOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value link = pdv.Execute("TSMAgencia.ListarCartoesPagamentoPorLink", {"9001", "A901", "", kDia, kDia});
    ASSERT_TRUE(link.as_object().contains("result")) << bj::serialize(link).substr(0, 300);
    ConferirLink(Bytes(link.at("result").at(0)));

    bj::value dinheiro = pdv.Execute("TSMAgencia.ValorVendaEmDinheiroAgente", {"9001", "A901", "", kDia, kDia});
    ASSERT_TRUE(dinheiro.as_object().contains("result")) << bj::serialize(dinheiro);
    EXPECT_EQ(dinheiro.at("result").at(0).to_number<double>(), 60.0);

    bj::value extrato = pdv.Execute("TSMAgencia.ConsultarExtrato", {Extrato("9001", kDiaNumero)});
    ASSERT_TRUE(extrato.as_object().contains("result")) << bj::serialize(extrato).substr(0, 300);
    EXPECT_EQ(movimentotest::CamposDoPacote(Bytes(extrato.at("result").as_array().back()),
                                            {"OperacaoTipo", "OperacaoHistorico", "OperacaoCredito", "OperacaoDebito",
                                             "OperacaoSaldo"}),
              (V{"Venda|Passagem 701|100|0|100", "Devolução|Devolução 702|0|30|70", "|TOTAL EM DINHEIRO|100|30|70"}));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMAgencia.ConsultarExtrato", {Extrato("9001", kDiaNumero + 1)})),
              R"({"error":"Erro ao gerar o extrato do movimento financeiro em dinheiro da agência: Nenhum registro encontrado."})");
}

TEST_F(ListasPdv, WebClientReadsTheSettlementOverRest)
{
    const std::string base = "/datasnap/rest/TSMAgencia/";
    auto link = Get(servidor_->HttpPort, base + "ListarCartoesPagamentoPorLink/9001/A901/%20/2026-03-10/2026-03-10", Web());
    ASSERT_EQ(link.Status, 200) << link.Body.substr(0, 300);
    ConferirLink(Bytes(link.Json()));

    auto dinheiro = Get(servidor_->HttpPort, base + "ValorVendaEmDinheiroAgente/9001/A901/901/2026-03-10/2026-03-10", Web());
    ASSERT_EQ(dinheiro.Status, 200) << dinheiro.Body;
    // The online channel's cash has no company: it counts under any company code.
    EXPECT_EQ(dinheiro.Json().to_number<double>(), 60.0);

    // The host's REST answer is the call's first output, here the request given back; the statement
    // itself reaches the point of sale over TCP. A day without movements fails behind the prefix.
    auto extrato = Post("ConsultarExtrato", {Extrato("9001", kDiaNumero)});
    ASSERT_EQ(extrato.Status, 200) << extrato.Body.substr(0, 300);
    EXPECT_EQ(bj::parse(extrato.Body).at("fields").at("Agencia_Codigo"), "9001") << extrato.Body.substr(0, 300);
    auto vazio = Post("ConsultarExtrato", {Extrato("9001", kDiaNumero + 1)});
    EXPECT_NE(vazio.Body.find("Erro ao gerar o extrato do movimento financeiro em dinheiro da ag"), std::string::npos)
        << vazio.Body;
    EXPECT_NE(vazio.Body.find("Nenhum registro encontrado."), std::string::npos) << vazio.Body;
}

TEST_F(ListasPdv, DatabaseFailureReachesBothClientsBehindThePrefix)
{
    korvane::test::ExecRaw("RENAME TABLE VendaPagamentoItem TO VendaPagamentoItemFora");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-02", "7")).as_object().contains("session"));
    bj::value tef = pdv.Execute("TSMAgencia.ListarCartoesTEFAgente", {"9001", "", "", kDia, kDia});
    auto web = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/ListarCartoesTEFAgente/9001/%20/%20/2026-03-10/2026-03-10",
                   Web());
    bj::value link = pdv.Execute("TSMAgencia.ListarCartoesPagamentoPorLink", {"9001", "", "", kDia, kDia});
    korvane::test::ExecRaw("RENAME TABLE VendaPagamentoItemFora TO VendaPagamentoItem");

    ASSERT_TRUE(tef.as_object().contains("error")) << bj::serialize(tef);
    const std::string erro(tef.at("error").as_string());
    EXPECT_EQ(erro.rfind("Erro ao listar cartões TEF do agente: Erro ao transportar ResultOleVariant: ", 0), 0u) << erro;
    EXPECT_NE(web.Body.find("Erro ao listar cartões TEF do agente: Erro ao transportar ResultOleVariant: "),
              std::string::npos)
        << web.Body;
    // The link list does not wrap: the database's message alone.
    ASSERT_TRUE(link.as_object().contains("error")) << bj::serialize(link);
    EXPECT_EQ(std::string(link.at("error").as_string()).find("Erro ao"), std::string::npos) << bj::serialize(link);
}
