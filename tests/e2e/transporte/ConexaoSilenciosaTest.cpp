// TCP connections that never send their connect message: they are closed after the connect
// time-out (1 s here), so that they cannot hold the transport's connection cap against the points
// of sale, while a point of sale that did connect stays connected however long it is idle.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace bj = boost::json;

namespace {

constexpr int kCap = 210;

// A server with the connect time-out at 1 s and the TCP cap at kCap.
std::unique_ptr<e2e::Servidor> Servidor()
{
    e2e::ResetTables();
    return std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_TESTE_PATH,
                                           "TempoLimiteConexaoTCP=1\nMaxConexoesTCP=" + std::to_string(kCap) + "\n");
}

// A fresh point of sale connects and is answered; false when it is refused or not answered.
bool ConnectsAndCalls(int port)
{
    try {
        e2e::RawTcp pdv(port);
        auto r = pdv.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-01", "")), 2s);
        if (!r || !r->is_object() || !r->as_object().contains("session")) return false;
        auto eco = pdv.Exchange(e2e::ExecuteMessage("TSMTeste.Eco", bj::array{"ok"}), 2s);
        return eco && eco->is_object() && eco->as_object().contains("result") && eco->at("result") == bj::array{"ok"};
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::unique_ptr<e2e::RawSocket>> Silent(int port, int count)
{
    std::vector<std::unique_ptr<e2e::RawSocket>> sockets;
    for (int i = 0; i < count; ++i) sockets.push_back(std::make_unique<e2e::RawSocket>(port));
    return sockets;
}

// 200 silent sockets are all closed once their time-out passed, while points of sale connect and
// call throughout; a session connected before them is still served after being idle past it.
TEST(ConexaoSilenciosa, SilentSocketsAreClosedWhilePointsOfSaleAreServed)
{
    auto server = Servidor();
    auto& S = *server;
    e2e::RawTcp antigo(S.TcpPort);
    auto conectado = antigo.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-02", "")), 5s);
    ASSERT_TRUE(conectado && conectado->as_object().contains("session"));

    const auto t0 = Clock::now();
    auto silent = Silent(S.TcpPort, 200);
    EXPECT_FALSE(silent.front()->ClosedByPeer(300ms)) << "closed before its time-out";
    int served = 0, refused = 0;
    while (Clock::now() - t0 < 2500ms) {
        (ConnectsAndCalls(S.TcpPort) ? served : refused) += 1;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(refused, 0);
    EXPECT_GT(served, 5);

    int open = 0;
    for (auto& s : silent) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t0 + 4s - Clock::now());
        if (!s->ClosedByPeer(std::max(left, 10ms))) ++open;
    }
    EXPECT_EQ(open, 0) << "silent sockets still open 4 s after they connected (time-out 1 s)";

    std::this_thread::sleep_for(1500ms);
    auto eco = antigo.Exchange(e2e::ExecuteMessage("TSMTeste.Eco", bj::array{"ainda"}), 5s);
    ASSERT_TRUE(eco && eco->as_object().contains("result"));
    EXPECT_EQ(eco->at("result"), (bj::array{"ainda"}));
}

// Silent sockets fill the cap, a point of sale is refused with the reason, and it is served again
// once they are cut.
TEST(ConexaoSilenciosa, APointOfSaleIsServedAgainOnceTheSilentOnesAreCut)
{
    auto server = Servidor();
    auto& S = *server;
    const auto t0 = Clock::now();
    auto silent = Silent(S.TcpPort, kCap);
    std::this_thread::sleep_for(200ms);
    {
        e2e::RawSocket extra(S.TcpPort);
        const std::string said = extra.ReadUntilClosed(2s);
        EXPECT_NE(said.find("Limite de conexões do servidor atingido."), std::string::npos) << said;
    }
    bool served = false;
    while (!served && Clock::now() - t0 < 5s) {
        served = ConnectsAndCalls(S.TcpPort);
        if (!served) std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(served) << "no point of sale served within 5 s of the cap being filled (time-out 1 s)";
}

} // namespace
