// The sale queries and ticket links served by korvane-servidor as a point of sale and a web client
// call them: the confirmed sales over TCP, a sale's payment rows over REST and a ticket's links over
// TCP, each packet decoded field by field; the combined-sale link with its session object over REST;
// the requisitioned contract of a voucher with its in/out contract object over TCP and REST; and a
// refusal on both transports.
#include "platform/data/ClientDataSet.h"
#include "tests/db/vendasconsulta/ConsultaDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ColumnRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Fixture over a running korvane-servidor: the base class supplies servidor_, and with it the
// ports that the TCP and REST calls use. The tests share one database with that server, so the
// rows they seed directly are the rows it answers from.
class ConsultasPdv : public e2e::EventoNoServidor<consultatest::kDados> {
protected:
    // GoogleTest runs this before each test, so the script has to stand being run repeatedly over
    // rows left by an earlier test, such as those the combined sale writes.
    void SetUp() override { korvane::test::ExecRaw(consultatest::kDados); }

    // Calls a TSMVendas method with its arguments in the body, in parameter order under
    // "_parameters", because an object argument cannot be a path segment as the plain values of
    // Get are. The %22 are encoded double quotes around the method name: "VincularVendaCasada"
    // goes to .../TSMVendas/%22VincularVendaCasada%22/.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // Has to return void, since ASSERT_TRUE leaves the function with a plain return. A failed
    // login is therefore recorded but ends only this helper, and the calling test runs on.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
};

// A session in the platform's object form: type, id and a map of fields. The nested pairs become
// JSON objects because each starts with a string. The usual name, Carla, is what the combined-sale
// test later looks for in the stored text.
bj::value Sessao()
{
    return bj::value{{"type", "uTipo.TSessao"},
                     {"id", 1},
                     {"fields",
                      {{"Usuario_Id", 41001},
                       {"Seccionamento_Codigo", "4101"},
                       {"Seccionamento_Nome", "Agência Centro"},
                       {"Funcionario_CodigoSAT", "S41010"},
                       {"Funcionario_NomeUsual", "Carla"}}}};
}

// Id 5 and Numero 9 differ from what either contract test expects back, so a server that merely
// echoed the object would fail.
bj::value Contrato(int itinerario)
{
    return bj::value{{"type", "uTipo.TContrato"}, {"id", 1}, {"fields", {{"Id", 5}, {"Numero", 9}, {"Itinerario_Id", itinerario}}}};
}

} // namespace

TEST_F(ConsultasPdv, PointOfSaleListsTheAgentsConfirmedSalesOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The agency reads 4'\1 and the agent S'\7 once C++ has unescaped them: the quote and the
    // backslash must reach the query as data, or the sale is not found. The 41021 narrows the list
    // to one customer.
    bj::value r = pdv.Execute("TSMVendas.ConsultarVenda", {0, 41021, "4'\\1", "S'\\7", "2026-11-03 00:00:00.000"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 1);
    // Name, type, size and text of the columns in the first row. Valor is a string here, with a
    // decimal comma and four places, whereas the payment query returns it as ftBCD without
    // trailing zeros.
    const CampoEsperado esperado[] = {
        {"Cancelado", data::ftInteger, 0, "1"},
        {"Id", data::ftInteger, 0, "41011"},
        {"DataRegistro", data::ftDate, 0, "03/11/2026"},
        {"Tipo", data::ftString, 20, "Remarcação"},
        {"AgenciaEmitente", data::ftString, 60, "Agência Aspas"},
        {"Agente_CodigoSAT", data::ftString, 10, "S'\\7"},
        {"Agente_Nome", data::ftString, 70, "Vendedor Aspas"},
        {"Cliente_Nome", data::ftString, 70, "Cliente Venda"},
        {"Agencia_Solicitante", data::ftString, 0, ""},
        {"Agente_Solicitante", data::ftString, 0, ""},
        {"Grupo", data::ftString, 0, ""},
        {"Rede", data::ftString, 0, ""},
        {"Comprovante1Via", data::ftString, 0, ""},
        {"Comprovante2Via", data::ftString, 0, ""},
        {"Confirmada", data::ftString, 3, "Sim"},
        {"Valor", data::ftString, 255, "42,2500"},
    };
    e2e::ConferirCampos(cds, esperado);

    // Without filters, every confirmed sale of the agency and agent, newest first.
    r = pdv.Execute("TSMVendas.ConsultarVenda", {0, 0, "4'\\1", "S'\\7", "1899-12-30 00:00:00.000"});
    // SetData replaces the packet loaded before, so the count and the current row belong to the
    // second query. Customer 0 and 1899-12-30, the zero of the platform's dates, stand for no
    // filter.
    cds.SetData(Bytes(r.at("result").at(0)));
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(cds.FieldByName("Id").AsString(), "41014");
}

TEST_F(ConsultasPdv, WebClientReadsTheSalesPaymentRowsOverRest)
{
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/DadosDaVenda/41011", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    data::TClientDataSet cds;
    // REST sends the packet as the whole body, so there is no result array to index as over TCP.
    cds.SetData(Bytes(r.Json()));
    // One row for each of the sale's two payments; the list below checks the first. The applicant
    // ids, which are integers, read as empty text when they hold no value.
    ASSERT_EQ(cds.RecordCount(), 2);
    const CampoEsperado esperado[] = {
        {"Id", data::ftInteger, 0, "41011"},
        {"Seccionamento_Id", data::ftInteger, 0, "41003"},
        {"Pessoa_Id_Cliente", data::ftInteger, 0, "41021"},
        {"Pessoa_Id_Vendedor", data::ftInteger, 0, "41020"},
        {"Usuarios_Id", data::ftInteger, 0, "41001"},
        {"DataOperacao", data::ftDate, 0, "03/11/2026"},
        {"DataRegistro", data::ftDate, 0, "03/11/2026"},
        {"HoraRegistro", data::ftTime, 0, "11:00:00"},
        {"Tipo", data::ftString, 20, "Venda"},
        {"Confirmada", data::ftBoolean, 0, "True"},
        {"Seccionamento_Id_Solicitante", data::ftInteger, 0, ""},
        {"Pessoa_Id_Solicitante", data::ftInteger, 0, ""},
        {"Sistema", data::ftString, 30, "ZGV"},
        {"VendaPagamento_Id", data::ftInteger, 0, "41003"},
        {"PessoaEmpresa_Id", data::ftInteger, 0, "1"},
        {"VendaPagamento_Tipo", data::ftString, 40, "Cartão de crédito"},
        {"Valor", data::ftBCD, 4, "30"},
        {"DataHoraRegistro", data::ftDateTime, 0, "03/11/2026 11:00:05"},
        {"Operacao", data::ftString, 20, "Crédito"},
        {"Operadora", data::ftString, 60, "Rede"},
        {"AutorizacaoCodigo", data::ftString, 60, "AUT123"},
    };
    e2e::ConferirCampos(cds, esperado);
    // A sale without payments: an empty packet.
    auto vazio = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/DadosDaVenda/41014", Web());
    // Sale 41014 does exist, as it heads the unfiltered list in the test above, so the lack of
    // payments gives status 200 and no rows, not an error.
    ASSERT_EQ(vazio.Status, 200) << vazio.Body;
    cds.SetData(Bytes(vazio.Json()));
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST_F(ConsultasPdv, PointOfSaleListsATicketsLinksOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.VinculosTiposPassagem", {41001});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 7);
    const CampoEsperado esperado[] = {
        {"Id", data::ftInteger, 0, "41101"},
        {"Passagem_Id_Principal", data::ftInteger, 0, "41002"},
        {"Passagem_Id_Vinculada", data::ftInteger, 0, "41001"},
        {"TipoVinculo", data::ftString, 78, "Outras receitas (multa de remarcação)"},
        {"TipoSubstituicao", data::ftString, 26, ""},
    };
    e2e::ConferirCampos(cds, esperado);
    // The field check above reads the current row, the first, where 41001 is the linked ticket;
    // only after it may the cursor move to the seventh.
    cds.Last();
    EXPECT_EQ(cds.FieldByName("TipoVinculo").AsString(), "Excesso de bagagem");
    EXPECT_EQ(cds.FieldByName("Passagem_Id_Vinculada").AsString(), "41006");

    // The connected tickets of the cluster, its cycle and excess baggage included.
    r = pdv.Execute("TSMVendas.VinculosPassagem", {41304});
    cds.SetData(Bytes(r.at("result").at(0)));
    EXPECT_EQ(cds.RecordCount(), 6);
}

TEST_F(ConsultasPdv, CombinedSaleWithTheSessionObjectOverRest)
{
    // The first ticket goes by its id, the return one by company, model, series and number, so the
    // server has to resolve 0000041602 to id 41602 itself.
    auto r = Post("VincularVendaCasada", {41601, "00041", "BPE", "1", "0000041602", Sessao()});
    ASSERT_EQ(r.Status, 200) << r.Body;
    // Joining both ids into one string per row lets a single comparison prove the pair and that no
    // second row was written for 41601.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Passagem_Id_Ida, '|', Passagem_Id_Volta) FROM PassagemVendaCasada"
                        " WHERE Passagem_Id_Ida = 41601"),
              std::vector<std::string>{"41601|41602"});
    // Two rows are expected across the two ticket numbers, and each must name Carla, which shows
    // that the fields of the session object were read from the REST body.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSATA63 WHERE CCODIGO = '00041' AND CBILHET IN ('0000041601', '0000041602')"
                        " AND MOP LIKE '%Passagem venda casada ( volta em aberto )%' AND MOP LIKE '%Carla%'",
                        "MyOrb"),
              "2");
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // Asks from the return ticket's side, while the link was made from 41601. It depends on the
    // POST above having stored the pair.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.VerificarVendaCasada", {41602})), R"({"result":[true]})");
}

TEST_F(ConsultasPdv, VoucherContractComesBackInTheContractObject)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.ConsultarContratoRequisitadaAlp", {Contrato(77), 41001});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // This reference points into r, so r must not be reassigned while campos is in use.
    const bj::object& campos = r.at("result").at(0).at("fields").as_object();
    EXPECT_EQ(campos.at("Id").to_number<int>(), 41001);
    EXPECT_EQ(campos.at("Numero").to_number<int>(), 3);
    EXPECT_EQ(campos.at("Requisicao_Id").to_number<int>(), 41001);
    // The itinerary sent as 77 is replaced by the voucher's own, and Requisicao_Id, which was not
    // sent at all, is filled in.
    EXPECT_EQ(campos.at("Itinerario_Id").to_number<int>(), 41001);

    // Over REST, for a voucher without contract: ids 0, the itinerary as sent.
    auto rest = Post("ConsultarContratoRequisitadaAlp", {Contrato(77), 41002});
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // REST answers the one var object in place of the result array.
    const bj::value resposta = bj::parse(rest.Body);
    const bj::object& devolvido = resposta.at("fields").as_object();
    // The contract went out with Id 5 and Numero 9, so these zeros were written by the server and
    // are not simply left over.
    EXPECT_EQ(devolvido.at("Id").to_number<int>(), 0);
    EXPECT_EQ(devolvido.at("Numero").to_number<int>(), 0);
    EXPECT_EQ(devolvido.at("Requisicao_Id").to_number<int>(), 0);
    EXPECT_EQ(devolvido.at("Itinerario_Id").to_number<int>(), 77);
}

TEST_F(ConsultasPdv, AnUnknownTicketIsRefusedOnBothTransports)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.VerificaVinculoProcessando", {"00042", "BPE", "1", "41999"})),
              R"({"error":"Passagem não encontrada"})");
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VerificaVinculoProcessando_v2/41/BPE/1/41999", Web());
    // Looks only for the message, leaving the rest of the refusal's body open, while the TCP reply
    // above is compared whole.
    EXPECT_NE(r.Body.find("Passagem não encontrada"), std::string::npos) << r.Body;
    // The in-process ticket answers true.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.VerificaVinculoProcessando_v2", {"41", "BPE", "1", "41501"})),
              R"({"result":[true]})");
}
