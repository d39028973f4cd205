// The boarding-fee module served by korvane-servidor on its demo rows (db/seed/*/200_EmbarqueVirtual.sql):
// the fee proof of a ticket as a point of sale asks for it over TCP and a web client over REST.
#include "common/uTipo/Embarque.h"
#include "platform/json/Transfer.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// What the demo rows rely on beside their own seed: agencies 0005 and 0006 in their towns, company 00001.
const std::string kDados =
    korvane::test::Cenario()
          .Agencia(5, "0005", "Rodoviária de Belo Horizonte").Com("Localidade_Id", 4)
          .Agencia(6, "0006", "Rodoviária de Curitiba").Com("Localidade_Id", 5)
          .Sql() +
    " REPLACE INTO Localidade (Id, Nome, UF_Id) VALUES (4, 'Belo Horizonte', 3), (5, 'Curitiba', 4);"
    " DELETE FROM PessoaEmpresa WHERE Id IN (1, 2) OR Codigo IN ('00001', '00002');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2);"
    " DELETE FROM PessoaEmpresaCatracaCuritiba; DELETE FROM TicketEmbarque; DELETE FROM TicketEmbarqueEstoque;"
    " DELETE FROM Embarque_Eletronico.tipo_tarifa; DELETE FROM Embarque_Eletronico.taxa;"
    " DELETE FROM Embarque_Eletronico.lote; DELETE FROM Embarque_Eletronico.bilhete;"
    " DELETE FROM Embarque_Eletronico.embarque; DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 58000 AND 58999";

// Both tests share the rows loaded here: the scripts run once for the suite and neither test
// reloads them itself. A change that one test makes, such as the cancellation of ticket 58002,
// must therefore not break what the other expects. The running server and its ports are reached
// through servidor_, inherited from the base.
class EmbarqueVirtualPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's function of the same name, and GoogleTest calls
        // just the one it finds in the fixture. Without this explicit call the base's own setup
        // would not run.
        e2e::EventoNoServidor<kDados>::SetUpTestSuite();
        using korvane::test::ExecRaw;
        using korvane::test::ReadText;
        using korvane::test::SourcePath;
        // One script per schema: the first runs on ExecRaw's default, the other two name the
        // schema after which their directory is called.
        ExecRaw(ReadText(SourcePath("db/seed/ZGV/200_EmbarqueVirtual.sql")));
        ExecRaw(ReadText(SourcePath("db/seed/MyOrb/200_EmbarqueVirtual.sql")), "MyOrb");
        ExecRaw(ReadText(SourcePath("db/seed/Embarque_Eletronico/200_EmbarqueVirtual.sql")), "Embarque_Eletronico");
    }
};

// The answer object of a QRCode call's result array [RespostaEmbarque, result].
std::shared_ptr<TRespostaEmbarqueVirtual> Resposta(const bj::value& v)
{
    // A packet that doesn't unmarshal is recorded with EXPECT because ASSERT can't be used in a
    // function that returns a value. The empty object returned instead lets the callers
    // dereference the pointer, so the test fails on its checks and doesn't crash.
    auto r = json::Unmarshal<TRespostaEmbarqueVirtual>(v);
    EXPECT_TRUE(r) << bj::serialize(v);
    return r ? r : std::make_shared<TRespostaEmbarqueVirtual>();
}

} // namespace

// The calls share one connection and build on each other: the query on embarque needs both QRCode
// rounds behind it.
TEST_F(EmbarqueVirtualPdv, PointOfSaleGetsEachFeeProofOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The e-ticket of ticket 58002 through agency 0006, then the same one again.
    for (int vez = 0; vez < 2; ++vez) {
        // Both rounds must give the same e-ticket, CWB-100-0001: asking again repeats the proof
        // and doesn't consume another one.
        bj::value v = pdv.Execute("TSMEmbarqueVirtual.QRCode", {"00001", "0006", "ANTT", 80.0, 58002});
        ASSERT_TRUE(v.as_object().contains("result")) << bj::serialize(v);
        // Over TCP the array holds the answer object first and the Boolean result after it, so
        // success is checked twice, in Ok and in r[1].
        const bj::array& r = v.at("result").as_array();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].at("type"), "uTipo.TRespostaEmbarqueVirtual");
        auto a = Resposta(r[0]);
        EXPECT_EQ(a->Bilhete, "CWB-100-0001");
        EXPECT_EQ(a->TarifaDescricao, "Taxa de embarque até 100 km");
        EXPECT_EQ(a->Erro, "");
        EXPECT_TRUE(a->Ok);
        EXPECT_EQ(r[1], true);
    }
    // GROUP_CONCAT joins every Normal row, so a second e-ticket taken by the repeated call would
    // show up as a further entry after a comma.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT GROUP_CONCAT(CONCAT(id_passagem, ':', id_bilhete, ':', status)) FROM embarque WHERE status = 'Normal'",
                                       "Embarque_Eletronico"),
              "58002:58001:Normal");

    // The turnstile of 0006: the QR text, no e-ticket.
    bj::value catraca = pdv.Execute("TSMEmbarqueVirtual.QRCode", {"00001", "0006", "ANTT", 80.0, 58001});
    ASSERT_TRUE(catraca.as_object().contains("result")) << bj::serialize(catraca);
    // Bilhete is the same field that carried the e-ticket number above; here it holds the text for
    // the turnstile.
    EXPECT_EQ(Resposta(catraca.at("result").at(0))->Bilhete, "99900371");

    // Beyond every band: the credit message, result false.
    bj::value falta = pdv.Execute("TSMEmbarqueVirtual.QRCode", {"00001", "0006", "ANTT", 301.0, 58004});
    // Lack of credit is an ordinary answer and not an RPC error: "result" is present, Erro holds
    // the text and both flags are false. The refusal at the end of this test, in contrast, arrives
    // as "error".
    ASSERT_TRUE(falta.as_object().contains("result")) << bj::serialize(falta);
    auto semCredito = Resposta(falta.at("result").at(0));
    EXPECT_FALSE(semCredito->Ok);
    EXPECT_EQ(semCredito->Erro,
              "Agência não possui créditos da taxa de embarque!\r\nUse a contingência manual da taxa de embarque.");
    EXPECT_EQ(falta.at("result").at(1), false);

    // The stocked ticket of 0006, tied to ticket 58003.
    bj::value estoque = pdv.Execute("TSMEmbarqueVirtual.ValidarTicketEmbarque", {"0006", 58003});
    ASSERT_TRUE(estoque.as_object().contains("result")) << bj::serialize(estoque);
    // Comparing the serialized text pins the order and the JSON types as well: 58003 has to be a
    // number and both flags real Booleans.
    EXPECT_EQ(bj::serialize(estoque.at("result")), R"(["CWB-QR-0003",true,58003,true])");
    bj::value tie = pdv.Execute("TSMEmbarqueVirtual.AtualizarTicketEmbarqueEstoque", {58003, 58003});
    ASSERT_TRUE(tie.as_object().contains("result")) << bj::serialize(tie);
    // Tying 58003 to the ticket it already belongs to succeeds and leaves the row as it was. With
    // 58002 as the second argument the call is refused, and the message names the first argument,
    // 58003.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT Passagem_Id FROM TicketEmbarqueEstoque WHERE Id = 58003"), "58003");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEmbarqueVirtual.AtualizarTicketEmbarqueEstoque", {58003, 58002})),
              R"({"error":"Erro ao atualizar Ticket embarque estoque: ticket de embarque 58003 indisponível."})");
}

TEST_F(EmbarqueVirtualPdv, WebClientAsksForTheFeeProofOverRest)
{
    auto qr = Get(servidor_->HttpPort, "/datasnap/rest/TSMEmbarqueVirtual/QRCode/00001/0006/ANTT/80/58002", Web());
    ASSERT_EQ(qr.Status, 200) << qr.Body;
    // REST hands back the first value alone, so the body is the answer object itself and not the
    // two-element array seen over TCP.
    auto a = Resposta(qr.Json());
    EXPECT_EQ(a->Bilhete, "CWB-100-0001");
    EXPECT_TRUE(a->Ok);

    auto catraca = Get(servidor_->HttpPort, "/datasnap/rest/TSMEmbarqueVirtual/GerarQRCodeCuritiba/00001/11", Web());
    ASSERT_EQ(catraca.Status, 200) << catraca.Body;
    // The code comes back as a JSON string; the number 99900370 would not compare equal.
    EXPECT_EQ(catraca.Json(), "99900370");

    auto cancelar = Get(servidor_->HttpPort, "/datasnap/rest/TSMEmbarqueVirtual/CancelarTaxaVirtual/58002", Web());
    ASSERT_EQ(cancelar.Status, 200) << cancelar.Body;
    EXPECT_EQ(cancelar.Json(), true);
    // The count has no ticket filter, so a cancellation that touched another row would give more
    // than 1.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT COUNT(*) FROM embarque WHERE status = 'Cancelado'", "Embarque_Eletronico"), "1");
}
