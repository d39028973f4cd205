// The server and its database over the wire: REST clients that open a session with every call hold
// no database connection between calls (and point-of-sale clients keep being admitted), the cap on
// database connections refuses with a clear message, and a database outage is a server error, not
// a wrong password.
#include "tests/fakes/TcpFakes.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const std::string kConsulta = "/datasnap/rest/TSMEvento/Seccionamento_Id/001";

std::map<std::string, std::string> Web(const std::string& senha = "Senha")
{
    return {{"Authorization", e2e::Basic("web", senha)}};
}

// Connections the database has from the server's account, but for the one asking.
int ConexoesDoServidor()
{
    const auto& db = korvane::test::TestDb();
    return std::stoi(korvane::test::ScalarRaw("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE User = " +
                                              korvane::test::QuotedRaw(db.user))) -
           1;
}

// A point of sale of terminal 7: its admission reads the terminal's agency on its own write
// connection; true when it was admitted and answered a call.
bool PdvAtende(int port)
{
    e2e::RawTcp pdv(port);
    auto r = pdv.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-07", "7")), 10s);
    if (!r || !r->as_object().contains("session")) return false;
    auto a = pdv.Exchange(e2e::ExecuteMessage("TSMEvento.Seccionamento_Id", bj::array{"001"}), 10s);
    return a && a->as_object().contains("result");
}

TEST(Banco, RestCallsWithoutASessionHoldNoConnectionBetweenCalls)
{
    e2e::ResetTables();
    e2e::Servidor server;
    const int antes = ConexoesDoServidor();
    constexpr int kClientes = 8, kChamadas = 5000;
    std::atomic<int> feitas{0}, falhas{0}, pico{0}, pdvs{0}, pdvsRecusados{0};
    std::atomic<bool> fim{false};
    std::thread medidor([&] {
        while (!fim) {
            pico = std::max(pico.load(), ConexoesDoServidor());
            std::this_thread::sleep_for(20ms);
        }
    });
    std::thread caixa([&] {
        while (!fim) {
            (PdvAtende(server.TcpPort) ? pdvs : pdvsRecusados)++;
            std::this_thread::sleep_for(50ms);
        }
    });
    std::vector<std::thread> clientes;
    for (int c = 0; c < kClientes; ++c)
        clientes.emplace_back([&] {
            for (int i; (i = feitas++) < kChamadas;) {
                auto r = e2e::Get(server.HttpPort, kConsulta, Web()); // no Pragma: a new session every time
                if (r.Status != 200) ++falhas;
            }
        });
    for (auto& t : clientes) t.join();
    fim = true;
    medidor.join();
    caixa.join();
    std::printf("%d REST calls without a session, %d at a time: %d database connections before, %d at the peak; "
                "%d point-of-sale admissions meanwhile\n",
                kChamadas, kClientes, antes, pico.load(), pdvs.load());
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_LE(pico.load(), antes + 2 * kClientes + 4) << "database connections at the peak (" << antes << " before)";
    EXPECT_GT(pdvs.load(), 0);
    EXPECT_EQ(pdvsRecusados.load(), 0);
}

// The cap counts the shared local connection too (open since the start): three leave room for two.
TEST(Banco, TheConnectionCapRefusesWithAClearMessage)
{
    e2e::ResetTables();
    e2e::Servidor server(KORVANE_SERVIDOR_TESTE_PATH, "MaxConexoesBanco=3\n");
    auto a = std::make_unique<e2e::RawTcp>(server.TcpPort);
    e2e::RawTcp b(server.TcpPort);
    for (auto* pdv : {a.get(), &b}) {
        auto r = pdv->Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA", "7")), 10s); // a write connection each
        ASSERT_TRUE(r && r->as_object().contains("session"));
    }
    auto r = e2e::Get(server.HttpPort, kConsulta, Web());
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Json().at("error").as_string(), "Limite de 3 conexões com o banco de dados atingido.");
    a.reset(); // the point of sale leaves: its connection goes back
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(e2e::Get(server.HttpPort, kConsulta, Web()).Status, 200);
}

// With the database cut off, a REST call with the right credentials gets a server error with the
// database's message (and the service log says why), not the 401 of a wrong password; a wrong
// password while the database is up still gets the 401. Once the database is back, calls go through.
TEST(Banco, ADatabaseOutageIsAServerErrorNotAWrongPassword)
{
    e2e::ResetTables();
    fakes::ProxyTcp banco(korvane::test::TestDb().port);
    e2e::Servidor server(KORVANE_SERVIDOR_TESTE_PATH, "", banco.Porta());
    EXPECT_EQ(e2e::Get(server.HttpPort, kConsulta, Web()).Status, 200);
    EXPECT_EQ(e2e::Get(server.HttpPort, kConsulta, Web("errada")).Status, 401);

    banco.Interromper();
    auto r = e2e::Get(server.HttpPort, kConsulta, Web());
    EXPECT_EQ(r.Status, 503) << r.Body;
    EXPECT_TRUE(r.Json().as_object().contains("error")) << r.Body;
    EXPECT_TRUE(server.WaitForLog("CMAuthManagerUserAuthenticate: "));
    auto pdv = e2e::RawTcp(server.TcpPort).Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA", "")), 10s);
    ASSERT_TRUE(pdv);
    EXPECT_TRUE(pdv->as_object().contains("session")) << "a point of sale without a terminal needs no database";

    banco.Retomar();
    EXPECT_EQ(e2e::Get(server.HttpPort, kConsulta, Web()).Status, 200);
}

} // namespace
