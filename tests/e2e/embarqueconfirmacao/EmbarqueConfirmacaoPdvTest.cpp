// Boarding confirmations served by korvane-servidor as a point of sale (TCP) and a web client (REST)
// call them, on the world of tests/db/embarqueconfirmacao/EmbarqueFixture.h: the request packet built
// field by field and sent as its bytes, the session as an object; the holder's refusal and a failed
// seat check as the client reads them.
#include "platform/json/Marshal.h"
#include "tests/db/embarqueconfirmacao/EmbarqueFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::PacoteJson;
using namespace embarqueconfirmacao;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// The server process lives for the whole suite while the world is rebuilt around each test, so a
// test may change rows freely but must not expect anything from the test before it.
class EmbarqueConfirmacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The tables and the seat check are in place before the server starts.
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        InstalarVerificacaoPoltrona();
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // Teardown runs in the reverse order of the setup: the server goes first, then the seat
        // check is restored.
        delete servidor_;
        servidor_ = nullptr;
        RestaurarVerificacaoPoltrona();
    }
    void SetUp() override { ExecRaw(Mundo()); }
    void TearDown() override { ExecRaw(kLimpar); }

    // The session travels as a marshalled object in the last argument of each confirmation call;
    // the user is kAgente unless a test passes another.
    static bj::value SessaoJson(std::int32_t usuario = kAgente) { return json::Marshal(Sessao(usuario)); }
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& parametros)
    {
        // The method name stands between encoded quotes in the path, as in
        // TSMVendas/%22ConfirmarEmbarqueAgencia%22/, and the arguments go in the body as the
        // "_parameters" array. Packets and session objects are too large and too structured for
        // path segments.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", parametros}}), 20s);
    }
    static inline Servidor* servidor_ = nullptr;
};

TEST_F(EmbarqueConfirmacaoPdv, APointOfSaleConfirmsABoardingOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Three tickets go in one packet, each with its boarding flag and seat. The third asks for
    // boarding with an empty seat, which is the edge case of this call.
    const bj::value r = pdv.Execute(
        "TSMVendas.ConfirmarEmbarquePassagens",
        {PacoteJson(Pacote({{9820001, true, "07"}, {9820002, true, "09"}, {9820007, true, ""}})), kEmbarque, SessaoJson()});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // Estado gives seat, boarded flag and a status letter. Ticket 9820001 takes the requested 07,
    // and 9820003 gets the same state although the packet doesn't name it. Ticket 9820002 asked
    // for 09 but ends on 05, and 9820007, sent without a seat, stays unboarded.
    EXPECT_EQ(Estado(9820001), "07|1|N");
    EXPECT_EQ(Estado(9820003), "07|1|N");
    EXPECT_EQ(Estado(9820002), "05|1|N");
    EXPECT_EQ(Estado(9820007), "-|0|N");
    EXPECT_EQ(ScalarRaw("SELECT UsuarioFechamento_Id FROM Embarque WHERE Id = 9820001"), "9820001");

    // The second session is held by another user: the refusal reaches the client unchanged.
    ExecRaw("INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao) VALUES (9820002, 9820002, 'Bloqueado')");
    const bj::value recusa = pdv.Execute("TSMVendas.ConfirmarEmbarquePassagens",
                                         {PacoteJson(Pacote({{9820007, true, "08"}})), kOutroEmbarque, SessaoJson()});
    EXPECT_EQ(bj::serialize(recusa),
              R"({"error":"Tempo expirado para ajuste de embarque! Registro indisponível.\r\n\r\nInicie novamente o processo."})");
    // The refused call asked for seat 08; the state is still the one left by the first call, so
    // nothing was written before the refusal.
    EXPECT_EQ(Estado(9820007), "-|0|N");

    // The agency call takes no boarding id, just its packet and the session, and each item has a 1
    // or 0 in place of a seat.
    const bj::value agencia = pdv.Execute("TSMVendas.ConfirmarEmbarqueAgencia",
                                          {PacoteJson(PacoteAgencia({{9820007, 1}, {9820005, 0}})), SessaoJson()});
    ASSERT_TRUE(agencia.as_object().contains("result")) << bj::serialize(agencia);
    // The range covers both tickets sent. An entry stored with 0 for 9820005 would read
    // "9820005:0" in this list, so the expected text shows that only the 1 left a value.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(MSGPA50_Id, ':', EmbarqueRealizado)) FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id BETWEEN 9820001 AND 9820009"),
              "9820007:1");
}

TEST_F(EmbarqueConfirmacaoPdv, AWebClientUndoesABoardingOverRest)
{
    // The boarding has to be confirmed first, so that the second call has something to undo.
    const auto confirmado = Post("ConfirmarEmbarquePassagens", {PacoteJson(Pacote({{9820002, true, "05"}})), kEmbarque, SessaoJson()});
    ASSERT_EQ(confirmado.Status, 200) << confirmado.Body;
    EXPECT_EQ(Estado(9820002), "05|1|N");

    const auto desfeito = Post("ConfirmarEmbarquePassagens", {PacoteJson(Pacote({{9820002, false, "05"}})), kEmbarque, SessaoJson()});
    ASSERT_EQ(desfeito.Status, 200) << desfeito.Body;
    // The undo sends seat 05 again with the flag false, and the ticket loses its seat as well as
    // its boarded flag. Ticket 9820006, which the packet doesn't name, becomes C and gains one
    // insurance cancellation row.
    EXPECT_EQ(Estado(9820002), "-|0|N");
    EXPECT_EQ(Estado(9820006), "-|0|C");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9820006"), "1");

    // A seat the check refuses: the prefixed message, nothing written.
    const auto recusa = Post("ConfirmarEmbarquePassagens", {PacoteJson(Pacote({{9820001, true, "13"}})), kEmbarque, SessaoJson()});
    EXPECT_EQ(recusa.Status, 500) << recusa.Body;
    // The body is parsed before the comparison, so spacing and escapes don't matter, but the text
    // does, down to the lone \r after the prefix.
    EXPECT_EQ(bj::parse(recusa.Body), (bj::object{{"error", "Erro ao realizar a confirmação de embarque!\rPoltrona 13 ocupada."}}))
        << recusa.Body;
    EXPECT_EQ(Estado(9820001), "-|0|N");

    const auto agencia = Post("ConfirmarEmbarqueAgencia", {PacoteJson(PacoteAgencia({{9820001, 1}})), SessaoJson()});
    ASSERT_EQ(agencia.Status, 200) << agencia.Body;
    EXPECT_EQ(ScalarRaw("SELECT EmbarqueRealizado FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9820001"), "1");
}

} // namespace
