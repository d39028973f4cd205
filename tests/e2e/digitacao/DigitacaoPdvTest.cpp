// Open-ticket typing served by korvane-servidor on the world of tests/db/digitacao: a point of sale over
// TCP and a web client over REST send a typed ticket to CompletarDigitacao_v3 and read the completed
// object back, open a contract's requisition with GravarRequisicao (the contract comes back as its var
// value), and hear a refusal on each transport.
#include "platform/rtl/DateTime.h"
#include "tests/db/digitacao/MundoDigitacao.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Selects by contract because the server assigns the requisition's Id; a test learns that Id only
// by reading the table.
const char* const kLimparRequisicao = "DELETE FROM Requisicao WHERE Contrato_Id = 9550001";

// The tests share one server and one set of rows, loaded once for the suite. Only the requisition
// test reads back a row that the server wrote, so its count of 1 relies on Requisicao starting
// without rows for contract 9550001.
class DigitacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        // Both deletes run before the insert, so rows left by an interrupted run do not meet the
        // fixture's fixed Ids or add to the requisition count.
        ExecRaw(digitacao::kLimpar);
        ExecRaw(kLimparRequisicao);
        ExecRaw(digitacao::kMundo);
        // Started last, when the users, the terminal and the fixture rows are already in place.
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // The server object goes before the rows it works on are deleted. If the setup stopped
        // before creating it, the pointer is null and the delete does nothing.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(digitacao::kLimpar);
        ExecRaw(kLimparRequisicao);
    }
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        // The method name travels in encoded double quotes (%22), and the arguments go in order in
        // the `_parameters` array. The credentials must match the web user that ResetTables leaves
        // in the database.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    static inline e2e::Servidor* servidor_ = nullptr;
};

// A ticket typed on line `linha` from `origem` to `destino` in sale 9550001.
bj::value Digitada(const char* linha, const char* origem, const char* destino)
{
    // Boarding and alighting points repeat origin and destination. Dates are day counts, so adding
    // 0.25 to 10/04/2027 gives 06:00 that day. "Volta" and the paid total of 5 are sent to be
    // overwritten: ConferirCompleta expects "Ida" and 0 in their place.
    return bj::value{{"type", "uCLVendaPassagemAberta.TVendaPassagemAberta_v3"},
                     {"id", 1},
                     {"fields",
                      {{"FLinha_Codigo", linha},
                       {"FSentido", "Volta"},
                       {"FOrigem_Codigo", origem},
                       {"FDestino_Codigo", destino},
                       {"FEmbarque_Codigo", origem},
                       {"FDesembarque_Codigo", destino},
                       {"FCategoria_Codigo", "95"},
                       {"FAgencia_Codigo", "9551"},
                       {"FFuncionario_CodigoSAT", "SAT955"},
                       {"FDataHoraViagem", static_cast<double>(rtl::EncodeDate(2027, 4, 10)) + 0.25},
                       {"FDataVenda", static_cast<double>(rtl::EncodeDate(2027, 4, 1))},
                       {"FDataSaida", static_cast<double>(rtl::EncodeDate(2027, 4, 10))},
                       {"FHoraSaida", 0.25},
                       {"FVenda_Id", 9550001},
                       {"FUsuario_Id", 9550002},
                       {"FDescontoAutorizado", 0.5},
                       {"FDescontoLimite", 0.25},
                       {"FValorTotalPago", 5}}}};
}

// The object that came back: the first value of a TCP result, or the REST answer itself.
const bj::object& Campos(const bj::value& resposta)
{
    // Both branches are references into `resposta`, so nothing is copied and the returned object
    // lives only as long as the caller's value. Keep the parsed reply in a named variable, as the
    // tests do with `web`; a reference obtained from a temporary would dangle.
    const bj::value& v = resposta.is_object() && resposta.as_object().contains("result")
                             ? resposta.at("result").as_array().at(0)
                             : resposta;
    return v.at("fields").as_object();
}

// The completion of Alfa -> Beta (the resource-free leg whose outward ticket Beta -> Alfa is in the sale).
void ConferirCompleta(const bj::object& c)
{
    // Differs from the "Volta" that was sent, so an echo of the request would fail here.
    EXPECT_EQ(c.at("FSentido").as_string(), "Ida");
    EXPECT_EQ(c.at("FEmpresaViajou_Codigo").as_string(), "955");
    EXPECT_EQ(c.at("FEmpresaViajou_NomeUsual").as_string(), "Expresso Digitação");
    EXPECT_EQ(c.at("FNumeroRmd").as_string(), "0955");
    EXPECT_EQ(c.at("FTipoRmd_Descricao").as_string(), "Motorista Digitação");
    EXPECT_TRUE(c.at("FVendaCasada").as_bool());
    EXPECT_EQ(c.at("FPassagem_Id_Ida_VendaCasada").to_number<int>(), 9550014);
    // to_number accepts integer and floating JSON numbers alike, whereas as_double would throw if
    // a whole amount such as 0 arrived as an integer.
    EXPECT_DOUBLE_EQ(c.at("FTarifaTela").to_number<double>(), 10.25);
    EXPECT_DOUBLE_EQ(c.at("FICMS").to_number<double>(), 1.03);
    EXPECT_DOUBLE_EQ(c.at("FOutros").to_number<double>(), 0.77);
    // Equals the 10.25 above less the 0.50 and 0.25 sent as FDescontoAutorizado and
    // FDescontoLimite.
    EXPECT_DOUBLE_EQ(c.at("FTarifaLiquida").to_number<double>(), 9.50);
    EXPECT_DOUBLE_EQ(c.at("FTotal").to_number<double>(), 16.20);
    EXPECT_DOUBLE_EQ(c.at("FValorTotalPago").to_number<double>(), 0);
}

TEST_F(DigitacaoPdv, CompletedTicketComesBackOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMVendas.CompletarDigitacao_v3", {Digitada("9550L", "9551", "9552")});
    // Stops here with the reply printed; without a "result" key, Campos would throw on the missing
    // "fields".
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    ConferirCompleta(Campos(t));

    auto r = Post("CompletarDigitacao_v3", {Digitada("9550L", "9551", "9552")});
    ASSERT_EQ(r.Status, 200) << r.Body;
    const bj::value web = bj::parse(r.Body);
    // The same ticket was already completed over TCP, so this also shows that a first completion
    // does not alter the outcome of a second.
    ConferirCompleta(Campos(web));
}

TEST_F(DigitacaoPdv, RefusalOnEachTransport)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMVendas.CompletarDigitacao_v3", {Digitada("9551L", "9552", "9551")});
    ASSERT_TRUE(t.as_object().contains("error")) << bj::serialize(t);
    // The text is compared whole, including the two leading carriage returns and the bare \r used
    // as line break.
    EXPECT_EQ(t.at("error").as_string(),
              "\r\rLinha \"9551L\" bloqueada para vendas no ZGV.\rUtilize o Viarota para realizar vendas nessa linha.");

    // The line is the one the completion test accepts; only destination 9553 differs, so the
    // refusal comes from the fare and not from the line.
    auto r = Post("CompletarDigitacao_v3", {Digitada("9550L", "9551", "9553")});
    // Only a status other than 200 is required; the exact code is left open and the message
    // carries the check.
    EXPECT_NE(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body).at("error").as_string(), "Tarifa não disponível para origem x destino.") << r.Body;
}

TEST_F(DigitacaoPdv, RequisitionOpenedAndTheContractSentBack)
{
    const bj::value sessao{{"type", "uTipo.TSessao"}, {"id", 2}, {"fields", {{"Seccionamento_Id", 3}, {"Funcionario_Id", 9550002}}}};
    // Zero stands for a contract without a requisition; the REST call below passes the Id created
    // over TCP.
    auto contrato = [](int requisicao) {
        return bj::value{{"type", "uTipo.TContrato"},
                         {"id", 1},
                         {"fields", {{"Id", 9550001}, {"Requisicao_Id", requisicao}, {"NumeroManual", "REQ-955"},
                                     {"Qtd_PassagemEmitir", 4}}}};
    };
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMVendas.GravarRequisicao", {contrato(0), sessao, ""});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    const std::string id = ScalarRaw("SELECT Id FROM Requisicao WHERE Contrato_Id = 9550001");
    EXPECT_EQ(Campos(t).at("Requisicao_Id").to_number<std::int64_t>(), std::stoll(id));
    // Agency 3 and agent 9550002 come from the session, REQ-955 and 4 from the contract. "Normal"
    // and the confirmed flag 1 are in neither argument, so the server supplies them.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Seccionamento_Id_Agencia, Pessoa_Id_Agente, NumeroManual, Situacao,"
                        " Confirmada, QtdMaxPassagem) FROM Requisicao WHERE Contrato_Id = 9550001"),
              "3|9550002|REQ-955|Normal|1|4");

    // Over REST, a contract that has its requisition comes back as sent and writes nothing.
    auto r = Post("GravarRequisicao", {contrato(std::stoi(id)), sessao, ""});
    ASSERT_EQ(r.Status, 200) << r.Body;
    const bj::value web = bj::parse(r.Body);
    EXPECT_EQ(Campos(web).at("Requisicao_Id").to_number<std::int64_t>(), std::stoll(id));
    // Still the single row from the TCP call. This half depends on that call having run first,
    // both for the Id it sends and for the count.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Requisicao WHERE Contrato_Id = 9550001"), "1");
}

} // namespace
