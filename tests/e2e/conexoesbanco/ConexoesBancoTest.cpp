// The database connections of a loaded server, counted on the database itself: points of sale
// that connect, call and leave, beside REST clients that open a session with every call. The
// server's account never holds more connections than its cap (every connection counted, the shared
// local one too), and those of the points of sale that left are gone at once, not kept for a while.
// The server runs as a database user of its own, so that the count sees its connections only.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace bj = boost::json;

namespace {

const std::string kUsuario = "korvane_conexoes";
constexpr int kCap = 8;
constexpr int kPdvs = 6;
constexpr int kRest = 2;

int ConexoesDoServidor()
{
    return std::stoi(korvane::test::ScalarRaw("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE User = " +
                                              korvane::test::QuotedRaw(kUsuario)));
}

// The test's server with the cap, connected to the database as kUsuario.
class ServidorProprio {
public:
    ServidorProprio() : TcpPort(korvane::test::FreeServerPort()), HttpPort(TcpPort + 100)
    {
        const auto& db = korvane::test::TestDb();
        for (const char* host : {"127.0.0.1", "localhost"})
            korvane::test::ExecRaw("CREATE USER IF NOT EXISTS " + korvane::test::QuotedRaw(kUsuario) + "@'" + host +
                                   "' IDENTIFIED BY " + korvane::test::QuotedRaw(db.password) +
                                   "; GRANT ALL PRIVILEGES ON *.* TO " + korvane::test::QuotedRaw(kUsuario) + "@'" +
                                   host + "'");
        std::string ini = korvane::test::TestDbIni(TcpPort, "MaxConexoesBanco=" + std::to_string(kCap) + "\n");
        for (const char* papel : {"UsuarioGravacao=", "UsuarioLeitura="}) {
            const std::string de = std::string(papel) + db.user + "\n";
            ini.replace(ini.find(de), de.size(), std::string(papel) + kUsuario + "\n");
        }
        korvane::test::WriteText(e2e::IniFileOf(KORVANE_SERVIDOR_TESTE_PATH, Home), ini);
        Process = std::make_unique<korvane::test::ServerProcess>(
            KORVANE_SERVIDOR_TESTE_PATH, std::vector<std::string>{"--home", Home.Path()}, Home.Path());
        if (!korvane::test::WaitForText(Home.ServiceLogFile(), "Servidor DataSnap iniciado com sucesso.", 10s))
            ADD_FAILURE() << "server did not start:\n" << Process->Stderr();
    }
    ~ServidorProprio()
    {
        Process->Signal(SIGTERM);
        EXPECT_EQ(Process->WaitExit(10s), 0) << Process->Stderr();
    }
    korvane::test::TempHome Home;
    int TcpPort, HttpPort;
    std::unique_ptr<korvane::test::ServerProcess> Process;
};

// A point of sale of terminal 7 connects (its admission reads the terminal's agency on its write
// connection), makes a call and leaves.
void PdvEntraESai(int port)
{
    e2e::RawTcp pdv(port);
    auto r = pdv.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-07", "7")), 10s);
    if (r && r->as_object().contains("session"))
        pdv.Exchange(e2e::ExecuteMessage("TSMEvento.Seccionamento_Id", bj::array{"001"}), 10s);
}

TEST(ConexoesBanco, TheCapHoldsUnderLoadAndLeavingPointsOfSaleGiveTheirConnectionsBackAtOnce)
{
    e2e::ResetTables();
    ServidorProprio server;
    std::atomic<bool> fim{false};
    std::atomic<int> pico{0}, pdvs{0}, chamadas{0};
    std::thread medidor([&] {
        while (!fim) {
            pico = std::max(pico.load(), ConexoesDoServidor());
            std::this_thread::sleep_for(10ms);
        }
    });
    std::vector<std::thread> clientes;
    const auto ate = Clock::now() + 3s;
    for (int c = 0; c < kPdvs; ++c)
        clientes.emplace_back([&] {
            while (Clock::now() < ate) {
                PdvEntraESai(server.TcpPort);
                ++pdvs;
            }
        });
    for (int c = 0; c < kRest; ++c)
        clientes.emplace_back([&] {
            while (Clock::now() < ate) {
                e2e::Get(server.HttpPort, "/datasnap/rest/TSMEvento/Seccionamento_Id/001",
                         {{"Authorization", e2e::Basic("web", "Senha")}});
                ++chamadas;
            }
        });
    for (auto& t : clientes) t.join();
    fim = true;
    medidor.join();
    std::this_thread::sleep_for(2s);
    const int depois = ConexoesDoServidor();
    std::printf("%d point-of-sale visits and %d REST calls in 3 s: %d connections at the peak (cap %d), %d 2 s "
                "after\n",
                pdvs.load(), chamadas.load(), pico.load(), kCap, depois);
    EXPECT_GT(pdvs.load(), kPdvs);
    EXPECT_LE(pico.load(), kCap) << "connections of the server's account at the peak";
    // What may stay: the shared local connection and the warm ones of the REST calls.
    EXPECT_LE(depois, 1 + 2 * kRest) << "connections of the server's account 2 s after the load";
}

} // namespace
