// The ticket search, the passenger update and a refusal served by korvane-servidor as a point of sale
// calls them over TCP and a web client over REST: the search packet decoded field by field (types,
// widths, values), the passenger update with its ticket and note objects, and the conversion refusal
// of a ticket number that is none, on both transports.
#include "platform/data/ClientDataSet.h"
#include "tests/db/consultapassagem/PassagemDados.h"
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
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// The tests share one server and one set of rows; what an update did is checked by direct queries
// on the database, not by a second call to the server.
class ConsultaPassagemPdv : public e2e::EventoNoServidor<consultapassagem::kDados> {
protected:
    // Loads the rows again before each test, because the update test renames the passenger of
    // ticket 47030 and later counts its notes.
    void SetUp() override { korvane::test::ExecRaw(consultapassagem::kDados); }

    // Wraps the inputs in a "_parameters" array, in the order of the method's parameters, which
    // lets one body carry several objects. The quoted method name (%22) keeps DataSnap from
    // putting "update" before it.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // Returns void because the ASSERT macros of GoogleTest need it; a failed one leaves this
    // helper, not the test that called it.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
};

// The birth date travels as a Delphi day number (0: none).
bj::value Dados(const char* nome, double nascimento)
{
    // Id is fixed at 47030, so this object points at the same ticket whatever ticket the note
    // names.
    return bj::value{{"type", "uTipo.TDadosPassageiro"},
                     {"id", 1},
                     {"fields",
                      {{"Id", 47030},
                       {"Passageiro_Nome", nome},
                       {"Passageiro_Documento", "4455"},
                       {"Passageiro_TipoDoc", "CNH"},
                       {"Passageiro_Telefone", "5553"},
                       {"Passageiro_DataNascimento", nascimento}}}};
}

// The ticket is a parameter so that a test can pair a valid passenger object with a note on
// another ticket. Its object id is 2, as Dados uses 1 in the same call.
bj::value Nota(int passagem)
{
    return bj::value{{"type", "uClassHistoricoPassagem.THistoricoPassagem"},
                     {"id", 2},
                     {"fields",
                      {{"Passagem_Id", passagem},
                       {"Operacao", "Alteração de passageiro"},
                       {"Seccionamento_Codigo", "4701"},
                       {"Seccionamento_Nome", "Origem Sul"},
                       {"Usuario_CodigoSAT", "S47"},
                       {"Usuario_Nome", "Carla"}}}};
}

} // namespace

TEST_F(ConsultaPassagemPdv, TheSearchPacketFieldByFieldOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.BuscarPassagem", {"00047", "BPE", "1", "47001"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    // The first output is the packet; it is decoded to bytes and opened as a dataset, so the
    // checks run on fields and not on the encoded text.
    cds.SetData(Bytes(r.at("result").at(0)));
    // Stops here when the ticket is not found, before the fields of a missing row are compared.
    ASSERT_EQ(cds.RecordCount(), 1);
    // The ticket leaves today (the dates of the rows count from the day the test runs).
    const std::string hoje = ScalarRaw("SELECT DATE_FORMAT(CURRENT_DATE, '%d/%m/%Y')");
    // The expected rows are included inside this function and can therefore use this local name.
    // It points into hoje, which must live as long as the table.
    const char* const HOJE = hoje.c_str();
    const CampoEsperado esperado[] = {
#include "tests/e2e/consultapassagem/CamposBuscarPassagem.inc"
    };
    e2e::ConferirCampos(cds, esperado);

    // The path segments after the method name are its parameters, in the same order as in the TCP
    // call. Both packets are checked against one table, so the transports cannot drift apart.
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/BuscarPassagem/00047/BPE/1/47001", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    data::TClientDataSet web;
    web.SetData(Bytes(rest.Json()));
    ASSERT_EQ(web.RecordCount(), 1);
    e2e::ConferirCampos(web, esperado);

    // A cancelled ticket: the same fields, no row.
    rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/BuscarPassagem/00047/BPE/1/47002", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    web.SetData(Bytes(rest.Json()));
    EXPECT_EQ(web.RecordCount(), 0);
    // The size of the expected table gives the field count, so an empty answer must still describe
    // each column.
    EXPECT_EQ(web.FieldCount(), static_cast<int>(std::size(esperado)));
}

TEST_F(ConsultaPassagemPdv, ThePassengerUpdateWithItsObjectsOverRestAndTcp)
{
    // Day 33010 counted from 1899-12-30 is 1990-05-17; the half day is noon and must not show in
    // the stored date.
    auto rest = Post("AlterarDadosPassageiroPassagem", {Dados("Bruno Lima", 33010.5), Nota(47030)});
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NomePass, NumDoc, OrgExp, Fone) FROM MyOrb.MSGPA50 WHERE Id = 47030"),
              "Bruno Lima|4455|CNH|5553");
    EXPECT_EQ(ScalarRaw("SELECT PassageiroDataNascimento FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 47030"),
              "1990-05-17");
    // Searches for a part of the text only, as the note holds more than this line; the dots belong
    // to its label.
    EXPECT_NE(ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cBilhet = '0000047030'").find("Operação.....: Alteração de passageiro"),
              std::string::npos);

    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.AlterarDadosPassageiroPassagem", {Dados("Carla Reis", 0), Nota(47030)});
    // The method has no outputs, so success is an empty array and the effect has to be read from
    // the tables.
    EXPECT_EQ(bj::serialize(r), R"({"result":[]})");
    EXPECT_EQ(ScalarRaw("SELECT NomePass FROM MyOrb.MSGPA50 WHERE Id = 47030"), "Carla Reis");
    // One note from the REST call and one from this call: a second update adds a note and does not
    // replace the first.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cBilhet = '0000047030'"), "2");

    // A note on a ticket that does not exist refuses the whole update.
    r = pdv.Execute("TSMVendas.AlterarDadosPassageiroPassagem", {Dados("Outro Nome", 0), Nota(47999)});
    EXPECT_EQ(bj::serialize(r),
              R"({"error":"Erro ao atualizar dados do passageiro: Passagem não encontrada no sistema: 47999"})");
    EXPECT_EQ(ScalarRaw("SELECT NomePass FROM MyOrb.MSGPA50 WHERE Id = 47030"), "Carla Reis");
}

TEST_F(ConsultaPassagemPdv, ATicketNumberThatIsNoneIsRefusedOnBothTransports)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The number travels as text, so "47A" reaches the server and fails in the conversion there;
    // the message comes back without a method prefix.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.VerificarTipoDeBilhete", {"00047", "BPE", "1", "47A"})),
              R"({"error":"'47A' is not a valid integer value"})");
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VerificarTipoDeBilhete/00047/BPE/1/47A", Web());
    // Only a status other than 200 is required; the refusal is recognised by its text, the same as
    // over TCP.
    EXPECT_NE(rest.Status, 200);
    EXPECT_NE(rest.Body.find("'47A' is not a valid integer value"), std::string::npos) << rest.Body;
    // The same path with a valid number answers 200, so the refusal above comes from the number
    // and not from the route or the login.
    rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/VerificarTipoDeBilhete/00047/BPE/1/47001", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(bj::serialize(rest.Json()), R"("")"); // type "Q1" has no name
}
