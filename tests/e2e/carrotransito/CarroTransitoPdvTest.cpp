// The vehicle-passage module served by korvane-servidor on the demo passage (db/seed/ZGV/120_*), called
// as a point of sale calls it over TCP and as a web client calls it over REST: the agency at the
// second stop of the boarding demo's trip 1000 finds its stop and types the bus's passage there.
#include "common/uTipo/CarroTransito.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

class CarroTransitoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        // The part of the demo network that the demo passage names: trip 1000 from 0002 by 0003 to 0004.
        ExecRaw("DELETE FROM CarroTransito; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM ComplementoRota;"
                "DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM HorarioVerao; DELETE FROM HorarioVeraoLocalidade;"
                "INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP');"
                "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1);"
                + korvane::test::Cenario()
                      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Localidade_Id", 1)
                      .Agencia(30, "0003", "Rodoviária de Campinas").Com("Localidade_Id", 1)
                      .Agencia(4, "0004", "Rodoviária Novo Rio").Com("Localidade_Id", 1)
                      .Sql() +
                "INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 30), (10, 4);"
                + korvane::test::Cenario().ViagemDoHorario(10, 1000, korvane::test::DiasDeHoje{}, "10:00").Sql() +
                "INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal) VALUES"
                " (10001, 1000, 1, 0), (10002, 1000, 2, 90), (10003, 1000, 10, 360)");
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/120_CarroTransito.sql")));
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static Servidor* servidor_;
};

Servidor* CarroTransitoPdv::servidor_ = nullptr;

} // namespace

TEST_F(CarroTransitoPdv, FindsTheStopInTheTripOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The out values in their order: item, minutes from the start, first, last.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMCarroTransito.CarregarViagemItem", {1000, "0003"})),
              R"({"result":[10002,90,false,false]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMCarroTransito.CarregarViagemItem", {1000, "0002"})),
              R"({"result":[10001,0,true,false]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMCarroTransito.CarregarViagemItem", {1000, "0099"})),
              R"({"error":"O seccionamento 0099 não pertence à viagem."})");

    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMCarroTransito/CarregarViagemItem/1000/0004", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "10003"); // REST answers with the first value alone: the item
}

TEST_F(CarroTransitoPdv, TypesThePassageAtTheSecondStop)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The first stop has typed its passage, so the second may type its arrival.
    const rtl::TDateTime hoje = rtl::Date();
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMCarroTransito.VerificarSeccAnterior",
                                        {true, false, 1000, 90, rpc::DateTimeToJson(hoje),
                                         rpc::DateTimeToJson(rtl::EncodeTime(11, 30, 0, 0)), "0003", "", ""})),
              R"({"result":[]})");

    auto digitacao = std::make_shared<TDigitacaoCarro>();
    TDigitacaoCarro& d = *digitacao;
    d.Viagem_Id = 1000;
    d.ViagemItem_Id = 10002;
    d.Seccionamento_Codigo = "0003";
    d.DataChegada = hoje;
    d.HoraChegada = rtl::EncodeTime(11, 30, 0, 0);
    d.PassChegada = 12;
    d.PassEmbarque = 4;
    d.PassSaida = 16;
    d.Obs = "Chegada com 30 minutos";
    bj::value gravado = pdv.Execute("TSMCarroTransito.GravarDigitacao", {json::Marshal(digitacao), "", "", "", "", 1});
    EXPECT_EQ(bj::serialize(gravado), R"({"result":[]})");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(PassChegada, ' ', PassSaida, ' ', CAST(HoraChegada AS CHAR), ' ',"
                        " CAST(DataSaida AS CHAR)) FROM CarroTransito WHERE ViagemItem_Id = 10002"),
              "12 16 11:30:00 0000-00-00");

    // Read back over REST as the form loads it: the arrival, and the counts of an intermediate trip.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMCarroTransito/CarregarDigitacao/10002/false/false/Sim", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    auto back = json::Unmarshal<TDigitacaoCarro>(bj::parse(r.Body)); // the result alone
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PassEmbarque, 4);
    EXPECT_EQ(back->Obs, "Chegada com 30 minutos");
    EXPECT_EQ(rtl::DateTimeToMilliseconds(back->HoraChegada), rtl::DateTimeToMilliseconds(rtl::EncodeTime(11, 30, 0, 0)));
    EXPECT_EQ(static_cast<double>(back->DataSaida), 0.0);
}
