// The published ticket-satellite writers on korvane-servidor, as a point of sale calls them over TCP
// and a web client over REST: the inherited cash discount, the alternative boarding, the requisitioned
// fare and its refusal, the re-marking receipt with the agencies that are not charged, and the
// requisition link with its contract and session objects.
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Ticket 43102 was issued in place of 43101, which has a cash discount of 12.50 (5 %); agency 4302.
const char* const kDados =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id IN (43101, 43102); DELETE FROM MSGPA50Componente;"
    " DELETE FROM MyOrb.PassagemVinculo; DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo; DELETE FROM VendaRemarcacao;"
    " DELETE FROM AlpRequisicao; DELETE FROM Seccionamento WHERE Id = 43102;"
    " DELETE FROM Parametro WHERE Nome = 'SeccNaoCobraRemarcacaoPass';"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Tarifa) VALUES"
    "  (43101, '43009', '       BPE', '    1', '0000043101', 100), (43102, '43009', '       BPE', '    1', '0000043102', 90);"
    " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (43101, 43102, 3);"
    " INSERT INTO MSGPA50Componente (MSGPA50_Id, Tipo, Valor, Referencia) VALUES (43101, 'Desconto à vista', 12.5, 5);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (43102, '4302', 'Agência B');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('SeccNaoCobraRemarcacaoPass', '0012;0040')";

// The base gets kDados as its template argument and supplies servidor_ and Web(), which the tests
// use unqualified. Several checks below read a whole table without a WHERE, such as
// VendaRemarcacao and AlpRequisicao. They hold only because kDados empties those tables first, so
// a row added there for another test changes the expected text.
class SatelitesPdv : public e2e::EventoNoServidor<kDados> {
protected:
    // Sends the arguments as a JSON array under "_parameters" in the request body, in the order of
    // the method's parameters. This form serves calls with object arguments, which do not fit in a
    // URL path as the plain values of the Get calls do. The %22 pairs are percent-encoded double
    // quotes around the method name.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper only;
    // the calling test goes on to its next line.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
};

} // namespace

TEST_F(SatelitesPdv, ThePriceComponentAndTheAlternativeBoardingOverBothTransports)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The call gives no component of its own: the type is empty and both numbers are 0. The
    // discount has to come from 43101, the principal ticket in the PassagemVinculo row of kDados.
    // The method has no output, so the TCP result is an empty array.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.GravarMSGPA50Componente", {43102, 0, "", 0})), R"({"result":[]})");
    // The values of 43101 arrive unchanged: 12.5 and 5 are not scaled to the fare of 90 that 43102
    // has against 100. The columns print with four decimals.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Valor, Referencia) FROM MSGPA50Componente WHERE MSGPA50_Id = 43102"),
              "Desconto à vista|12.5000|5.0000");

    // Agency 4302 is in Seccionamento through kDados, while 4303 of the TCP call below is not
    // added there. The two calls therefore cover a boarding code with an agency row and one
    // without.
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/InformarEmbarqueAlternativo/43101/4302", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // REST answers with the bare value, whereas TCP wraps the same value in a "result" array.
    EXPECT_EQ(bj::serialize(rest.Json()), "true");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.InformarEmbarqueAlternativo", {43101, "4303"})), R"({"result":[true]})");
    // The second call replaces the first boarding: two rows would print as a comma-separated pair.
    // IFNULL is needed because CONCAT yields NULL when one argument is NULL, and GROUP_CONCAT
    // would then skip the row without an agency.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Embarque_Codigo, '/', IFNULL(Seccionamento_Id, 'NULL')))"
                        " FROM MyOrb.MSGPA50EmbarqueAlternativo WHERE MSGPA50_Id = 43101"),
              "4303/NULL");
}

TEST_F(SatelitesPdv, TheRequisitionedFareIsWrittenOrItsFailureReported)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // After the ticket id come five amounts in the order of the columns read below: Tarifa,
    // Seguro, TaxaEmb, Balsa, Pedagio. All five differ, so two swapped columns would show up in
    // the comparison.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.GravarTarifaRequisitada", {43101, 55.5, 1, 2.25, 0, 3})),
              R"({"result":[true]})");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tarifa, Seguro, TaxaEmb, Balsa, Pedagio) FROM MyOrb.MSGPA50 WHERE Id = 43101"),
              "55.5000|1.0000|2.2500|0.0000|3.0000");
    // 1e14 is accepted as a number but does not fit the Tarifa column, so the refusal comes from
    // the database and its message must reach the client.
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/GravarTarifaRequisitada/43101/1e14/0/0/0/0", Web());
    EXPECT_NE(rest.Status, 200);
    EXPECT_NE(rest.Body.find("Out of range value for column 'Tarifa'"), std::string::npos) << rest.Body;
    // The refused write leaves the fare of the TCP call in place, not the 100 of kDados.
    EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50 WHERE Id = 43101"), "55.5000");
}

TEST_F(SatelitesPdv, TheReMarkingReceiptAndTheRequisitionLink)
{
    // Agency 0040 is listed in the parameter value '0012;0040', and 0041 of the TCP call is not.
    // That difference shows in PassReimpressa, 0 for the first receipt and 1 for the second; the
    // amount is stored in both cases.
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/GravarVendaRemarcacao/0040/43001/43101/7/12.5", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const std::int64_t isenta = rest.Json().to_number<std::int64_t>();
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value tcp = pdv.Execute("TSMVendas.GravarVendaRemarcacao", {"0041", 43001, 43102, 0, 8});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    const std::int64_t cobrada = tcp.at("result").at(0).to_number<std::int64_t>();
    // The person argument 7 is stored as it is, while 0 becomes NULL in Pessoa_Id. Ordering by Id
    // puts the REST receipt first, since it was written first. With no WHERE, an extra receipt
    // would also fail the comparison.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('/', Id, Msgpa50_Id, IFNULL(Pessoa_Id, 'NULL'), Valor, PassReimpressa)"
                        " ORDER BY Id) FROM VendaRemarcacao"),
              std::to_string(isenta) + "/43101/7/12.5000/0," + std::to_string(cobrada) + "/43102/NULL/8.0000/1");

    // Objects travel as type, id and fields. Only the fields listed here are given, and the two
    // ids of the contract are the ones that come back from AlpRequisicao as 17 and 23.
    const bj::value contrato = {{"type", "uTipo.TContrato"}, {"id", 1}, {"fields", {{"Requisicao_Id", 17}, {"Itinerario_Id", 23}}}};
    const bj::value sessao = {{"type", "uTipo.TSessao"}, {"id", 2}, {"fields", {{"Usuario_Id", 1}}}};
    auto link = Post("GravarAlpRequisicao", {contrato, sessao, "4301"});
    ASSERT_EQ(link.Status, 200) << link.Body;
    // The ticket id is passed as text: "4301" above converts to an integer, "abc" does not. The
    // error answers the call and no link is added, as the single row below shows.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.GravarAlpRequisicao", {contrato, sessao, "abc"})),
              R"({"error":"'abc' is not a valid integer value"})");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('/', AlpPassagem_Id, Requisicao_Id, RequisitadaItinerario_Id))"
                        " FROM AlpRequisicao"),
              "4301/17/23");
}
