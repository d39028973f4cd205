// The schedules module served by korvane-servidor on the test database, called as a point of sale
// calls it over TCP and as a web client calls it over REST: the current trip check, seat marking and
// release, and sellers of several sessions racing for one seat.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

using e2e::Basic;
using e2e::Encode;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// What the test server needs beside a network that empties Seccionamento and Parametro: its web
// user, agency "001" with terminal 7 and the module's settings.
void AcessoDoServidor()
{
    korvane::test::ExecRaw("DELETE FROM ControleSessaoDatasnap; DELETE FROM Seccionamentopdv;"
                           " DELETE FROM Seccionamento WHERE Id = 9900;"
                           " DELETE FROM Parametro WHERE Nome IN ('DataSnapWebUser', 'DataSnapWebPassword');");
    korvane::test::Cenario().Agencia(9900, "001", "Agência Centro").AcessoPdv().Gravar();
    korvane::test::ExecRaw(korvane::test::kParametrosHorarios);
}

const std::map<std::string, std::string> kWeb = {{"Authorization", Basic("web", "Senha")}};

// The trip check network (line 1001, trip 11 on 2027-03-01 08:00), its situations ten years back so
// that the database clock sees them in force.
class HorarioNoServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        korvane::test::ExecRaw(korvane::test::kRede);
        korvane::test::ExecRaw("UPDATE HorarioSituacao SET DataSituacao = DataSituacao - INTERVAL 10 YEAR;"
                               " UPDATE ViagemSituacao SET DataSituacao = DataSituacao - INTERVAL 10 YEAR;");
        AcessoDoServidor();
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    static inline Servidor* servidor_ = nullptr;
};

// The seat-map network (line T01, tomorrow's 08:00 trip 1 with 20 seats).
class MarcacaoNoServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        mapalugar_teste::CarregarRede();
        AcessoDoServidor();
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    void SetUp() override { korvane::test::ExecRaw("DELETE FROM MSGPA90", "MyOrb"); }

    // Tomorrow 08:00 as a path segment.
    static std::string Saida()
    {
        return Encode(rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1)) + " 08:00:00");
    }
    static std::string Rest(const std::string& agente, int poltrona, const std::string& acao)
    {
        return "/datasnap/rest/TSMHorarios/MarcacaoPoltrona/9101/" + agente + "/T01/" + Saida() + "/1/9001/9005/" +
               std::to_string(poltrona) + "/false/0/" + acao;
    }
    static bj::array Tcp(const std::string& agente, int poltrona, const std::string& acao)
    {
        const double saida = rtl::IncDay(rtl::Date(), 1).Value + rtl::EncodeTime(8, 0, 0, 0).Value;
        return {"9101", agente, "T01", saida, "1", "9001", "9005", poltrona, false, 0, acao};
    }
    static std::string Travas(int poltrona)
    {
        return korvane::test::ScalarRaw("SELECT COUNT(*) FROM MSGPA90 WHERE Poltrona = " + std::to_string(poltrona), "MyOrb");
    }
    static inline Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(HorarioNoServidor, TheCurrentTripCheckHandsBackTheLegOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const double trip11 = rtl::EncodeDateTime(2027, 3, 1, 8, 0, 0, 0).Value;
    // The inner leg 0003 x 0041 is sold as the line's run 0002 x 0005; the var values come first, in
    // their order (origin, destination, boarding, alighting, category), then the answer.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorario_SM", {"0003", "0041", "", "", "1001", "Ida", "06",
                                                                             "hvDataSaida", trip11, 0, false, false, false})),
              R"({"result":["0002","0005","0003","0041","06",""]})");
    // A trip whose schedule category is not its mixed map's passes in the seat's category (seat 3: 04).
    const double trip13 = rtl::EncodeDateTime(2027, 3, 1, 12, 0, 0, 0).Value;
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorario_SM", {"0002", "0005", "", "", "1001", "Ida", "06",
                                                                             "hvDataSaida", trip13, 3, false, false, false})),
              R"({"result":["0002","0005","0002","0005","04",""]})");
    // A concluded trip only when the caller may sell blocked trips.
    const double trip113 = rtl::EncodeDateTime(2027, 3, 4, 8, 0, 0, 0).Value;
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorario_SM", {"0002", "0005", "", "", "1001", "Ida", "06",
                                                                             "hvDataSaida", trip113, 0, false, false, false})),
              R"({"result":["0002","0005","0002","0005","06","Viagem concluída."]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorario_SM", {"0002", "0005", "", "", "1001", "Ida", "06",
                                                                             "hvDataSaida", trip113, 0, false, false, true})),
              R"({"result":["0002","0005","0002","0005","06",""]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorario_SM", {"0002", "0005", "", "", "1001", "Norte", "06",
                                                                             "hvDataSaida", trip11, 0, false, false, false})),
              R"({"error":"Valor inválido para a propriedade 'Sentido'."})");

    // REST answers with the first value alone: the rewritten origin.
    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMHorarios/VerificarHorario_SM/0003/0041///1001/Ida/06/hvDataSaida/" +
                     Encode("2027-03-01 08:00:00") + "/0/false/false/false",
                 kWeb);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, R"("0002")");
}

TEST_F(MarcacaoNoServidor, MarkThenReleaseOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value marcou = pdv.Execute("TSMHorarios.MarcacaoPoltrona", Tcp("ana", 19, "Marcar"));
    ASSERT_TRUE(marcou.as_object().contains("result")) << bj::serialize(marcou);
    const std::int64_t id = marcou.at("result").at(0).to_number<std::int64_t>();
    EXPECT_GT(id, 0);
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT Poltrona FROM MSGPA90 WHERE Id = " + std::to_string(id), "MyOrb"), "19");

    // The same seat from the web: refused with the routine's text, no second lock.
    auto recusa = Get(servidor_->HttpPort, Rest("bia", 19, "Marcar"), kWeb);
    EXPECT_EQ(recusa.Status, 500);
    EXPECT_EQ(recusa.Body, R"({"error":"Poltrona 19 em marcação por outro vendedor neste trecho."})");
    EXPECT_EQ(Travas(19), "1");

    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.MarcacaoPoltrona", Tcp("ana", 19, "Desmarcar"))), R"({"result":[0]})");
    EXPECT_EQ(Travas(19), "0");

    // Now the web seller gets it and releases it.
    auto web = Get(servidor_->HttpPort, Rest("bia", 19, "Marcar"), kWeb);
    ASSERT_EQ(web.Status, 200) << web.Body;
    EXPECT_GT(std::stoll(web.Body), 0);
    EXPECT_EQ(Get(servidor_->HttpPort, Rest("bia", 19, "marcar"), kWeb).Body, "0"); // not the exact action
    EXPECT_EQ(Get(servidor_->HttpPort, Rest("bia", 19, "Desmarcar"), kWeb).Body, "0");
    EXPECT_EQ(Travas(19), "0");
}

// Sellers of separate sessions, half over TCP and half over REST, mark one seat at once: one lock,
// the others refused with the routine's text.
TEST_F(MarcacaoNoServidor, SellersRacingForOneSeatMakeOneLock)
{
    constexpr int kPorTransporte = 8;
    std::vector<std::unique_ptr<TcpClient>> pdvs;
    for (int i = 0; i < kPorTransporte; ++i) {
        pdvs.push_back(std::make_unique<TcpClient>(servidor_->TcpPort));
        ASSERT_TRUE(pdvs.back()->Connect(Pdv("GUICHE-" + std::to_string(i), "7")).as_object().contains("session"));
    }
    // Each answer: the lock id, or the refusal text.
    std::vector<std::string> respostas(2 * kPorTransporte);
    std::latch largada(2 * kPorTransporte);
    std::vector<std::thread> vendedores;
    for (int i = 0; i < kPorTransporte; ++i) {
        vendedores.emplace_back([&, i] {
            largada.arrive_and_wait();
            bj::value r = pdvs[i]->Execute("TSMHorarios.MarcacaoPoltrona", Tcp("tcp" + std::to_string(i), 19, "Marcar"));
            respostas[i] = r.as_object().contains("result") ? bj::serialize(r.at("result").at(0))
                                                             : std::string(r.at("error").as_string());
        });
        vendedores.emplace_back([&, i] {
            largada.arrive_and_wait();
            auto r = Get(servidor_->HttpPort, Rest("web" + std::to_string(i), 19, "Marcar"), kWeb);
            respostas[kPorTransporte + i] = r.Status == 200 ? r.Body : std::string(r.Json().at("error").as_string());
        });
    }
    for (auto& t : vendedores) t.join();

    std::vector<std::string> travas;
    for (const std::string& r : respostas) {
        if (r == "Poltrona 19 em marcação por outro vendedor neste trecho.") continue;
        travas.push_back(r);
    }
    ASSERT_EQ(travas.size(), 1u) << ::testing::PrintToString(respostas);
    EXPECT_EQ(Travas(19), "1");
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT Id FROM MSGPA90 WHERE Poltrona = 19", "MyOrb"), travas[0]);
}
