// What a slow network, a hostile client or a second instance can do to the server, and what it does
// about it: time-outs of half-sent HTTP requests and TCP frames (an idle point of sale stays
// connected), caps on open connections, an accept loop that pauses when descriptors run out, a
// taken port that ends the process with a failure, and a terminal hang-up that is ignored.
#include "tests/support/PdvClientes.h"
#include "tests/support/Processo.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace bj = boost::json;

namespace {

const std::string kEco = "/datasnap/rest/TSMTeste/Eco/abc/";

std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }

double CpuSeconds(int pid) { return korvane::test::CpuDoProcesso(pid).value_or(korvane::test::Cpu{}).Total(); }

bool Serves(const e2e::Servidor& s) { return e2e::Get(s.HttpPort, kEco, Web()).Status == 200; }

class Limites : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        server_ = new e2e::Servidor(KORVANE_SERVIDOR_TESTE_PATH,
                                    "TempoLimiteQuadroTCP=1\nTempoLimiteCabecalhoHTTP=1\nTempoLimiteCorpoHTTP=1\n"
                                    "TempoLimiteOciosoHTTP=1\nMaxConexoesTCP=8\nMaxConexoesHTTP=8\n");
    }
    static void TearDownTestSuite()
    {
        if (!server_->Process->Running()) ADD_FAILURE() << "the server died:\n" << server_->Process->Stderr();
        delete server_;
        server_ = nullptr;
    }
    e2e::Servidor& S() { return *server_; }
    static e2e::Servidor* server_;
};

e2e::Servidor* Limites::server_ = nullptr;

// Each half-sent request is closed by the server after its time-out (1 s here, checked within 4 s),
// however slowly the client trickles its bytes in.
TEST_F(Limites, HalfSentRequestsAreClosedAfterTheirTimeOut)
{
    struct Case {
        const char* name;
        std::function<void(e2e::RawSocket&)> send;
    };
    const std::vector<Case> cases = {
        {"TCP frame with half a header", [](e2e::RawSocket& s) { s.Send(std::string("\0\0", 2)); }},
        {"TCP frame with half a body", [](e2e::RawSocket& s) { s.Send(std::string("\0\0\0\x20{\"conn", 11)); }},
        {"HTTP header, one line at a time",
         [](e2e::RawSocket& s) {
             s.Send("GET " + kEco + " HTTP/1.1\r\n");
             for (int i = 0; i < 6; ++i) {
                 std::this_thread::sleep_for(400ms);
                 if (!s.Send("X-Linha-" + std::to_string(i) + ": 1\r\n")) return;
             }
         }},
        {"HTTP body shorter than its length",
         [](e2e::RawSocket& s) {
             s.Send("POST /datasnap/rest/TSMTeste/Eco HTTP/1.1\r\nHost: x\r\nAuthorization: " + e2e::Basic("web", "Senha") +
                    "\r\nContent-Length: 100\r\n\r\n[\"abc");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool http = std::string(c.name).rfind("HTTP", 0) == 0;
        e2e::RawSocket s(http ? S().HttpPort : S().TcpPort);
        const auto t0 = Clock::now();
        c.send(s);
        EXPECT_TRUE(s.ClosedByPeer(4s));
        EXPECT_GE(Clock::now() - t0, 800ms);
    }
    EXPECT_TRUE(Serves(S()));
}

// Between calls a point of sale stays connected as long as it likes; an HTTP connection kept alive
// is closed after its idle time-out.
TEST_F(Limites, IdleTcpSessionsStayAndIdleHttpConnectionsGo)
{
    e2e::RawTcp pdv(S().TcpPort);
    auto r = pdv.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-01", "")), 5s);
    ASSERT_TRUE(r && r->as_object().contains("session"));
    std::this_thread::sleep_for(2500ms);
    auto eco = pdv.Exchange(e2e::ExecuteMessage("TSMTeste.Eco", bj::array{"ainda"}), 5s);
    ASSERT_TRUE(eco);
    EXPECT_EQ(eco->at("result"), (bj::array{"ainda"}));

    e2e::RawSocket http(S().HttpPort);
    http.Send("GET " + kEco + " HTTP/1.1\r\nHost: x\r\nAuthorization: " + e2e::Basic("web", "Senha") + "\r\n\r\n");
    std::string answer;
    ASSERT_TRUE(http.ReadExactly(answer, 12, Clock::now() + 5s));
    EXPECT_EQ(answer, "HTTP/1.1 200");
    const auto t0 = Clock::now();
    EXPECT_TRUE(http.ClosedByPeer(4s));
    EXPECT_GE(Clock::now() - t0, 800ms);
}

// Past the cap of open connections a client is told so and let go; once one leaves, the next gets in.
TEST_F(Limites, ConnectionsPastTheCapAreRefusedWithTheReason)
{
    for (bool http : {false, true}) {
        SCOPED_TRACE(http ? "HTTP" : "TCP");
        const int port = http ? S().HttpPort : S().TcpPort;
        std::this_thread::sleep_for(500ms); // the connections of the tests before are gone
        std::vector<std::unique_ptr<e2e::RawSocket>> open;
        for (int i = 0; i < 8; ++i) open.push_back(std::make_unique<e2e::RawSocket>(port));
        std::this_thread::sleep_for(200ms);
        e2e::RawSocket extra(port);
        const std::string said = extra.ReadUntilClosed(3s);
        EXPECT_NE(said.find("Limite de conexões do servidor atingido."), std::string::npos) << said;
        if (http) {
            EXPECT_EQ(said.rfind("HTTP/1.1 503", 0), 0u) << said;
        }
        open.pop_back();
        std::this_thread::sleep_for(300ms);
        if (http) {
            EXPECT_TRUE(Serves(S()));
        } else {
            e2e::RawTcp pdv(port);
            auto r = pdv.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-02", "")), 5s);
            EXPECT_TRUE(r && r->as_object().contains("session"));
        }
    }
}

// Out of descriptors, the accept loop waits instead of spinning; it serves again once some are free.
// A server of its own: with no descriptor left the sanitizer's memory probe fails and it reports
// good objects as having a bad vptr (and leaks the names it printed), so this server lets those
// reports pass, and only those.
class VariavelTemporaria {
public:
    VariavelTemporaria(const char* nome, const char* valor) : nome_(nome)
    {
        if (const char* v = std::getenv(nome)) antes_ = v;
        ::setenv(nome, valor, 1);
    }
    ~VariavelTemporaria()
    {
        if (antes_) ::setenv(nome_, antes_->c_str(), 1);
        else ::unsetenv(nome_);
    }

private:
    const char* nome_;
    std::optional<std::string> antes_;
};

TEST(LimitesDescritores, RunningOutOfDescriptorsDoesNotSpin)
{
    std::unique_ptr<e2e::Servidor> iniciado;
    {
        VariavelTemporaria ubsan("UBSAN_OPTIONS", "print_stacktrace=0:halt_on_error=0");
        VariavelTemporaria asan("ASAN_OPTIONS", "detect_leaks=0");
        iniciado = std::make_unique<e2e::Servidor>();
    }
    e2e::Servidor& server = *iniciado;

    const int pid = server.Process->Pid();
    rlimit old{};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(korvane::test::ArquivosAbertos(pid) + 3);
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &tight, nullptr), 0);
    std::vector<std::unique_ptr<e2e::RawSocket>> flood;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(server.Process->Running()) << server.Process->Stderr();
        flood.push_back(std::make_unique<e2e::RawSocket>(i % 2 ? server.HttpPort : server.TcpPort));
    }
    std::this_thread::sleep_for(300ms);
    const double before = CpuSeconds(pid);
    std::this_thread::sleep_for(2s);
    const double used = CpuSeconds(pid) - before;
    EXPECT_LT(used, 0.5) << "CPU seconds in 2 s while out of descriptors";
    flood.clear();
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &old, nullptr), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Serves(server));

    server.Process->Signal(SIGTERM);
    auto status = server.Process->WaitExit(10s);
    std::istringstream err(server.Process->Stderr());
    std::string others;
    for (std::string line; std::getline(err, line);) {
        const bool report = line.find("runtime error") != std::string::npos || line.find("Sanitizer") != std::string::npos;
        if (report && line.find("which does not point to an object of type") == std::string::npos) others += line + "\n";
    }
    EXPECT_EQ(others, "");
    EXPECT_EQ(status, 0) << server.Process->Stderr().substr(0, 4000);
}

// A terminal's hang-up is logged and ignored.
TEST_F(Limites, HangUpIsLoggedAndIgnored)
{
    S().Process->Signal(SIGHUP);
    EXPECT_TRUE(S().WaitForLog("Sinal SIGHUP recebido e ignorado."));
    EXPECT_TRUE(S().Process->Running());
    EXPECT_TRUE(Serves(S()));
}

// A second instance on a taken port logs why, says it on standard error and ends with a failure; it writes no stop as a success
// into the log it shares with the first, which serves on.
TEST_F(Limites, ASecondInstanceOnATakenPortEndsWithAFailure)
{
    std::filesystem::create_directories(S().Home.Path() + "/2");
    korvane::test::ServerProcess second(KORVANE_SERVIDOR_TESTE_PATH, {"--home", S().Home.Path()}, S().Home.Path() + "/2");
    auto status = second.WaitExit(15s);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    const std::string log = S().ServiceLog();
    EXPECT_NE(log.find("Não foi possível abrir a porta TCP " + std::to_string(S().TcpPort)), std::string::npos) << log;
    EXPECT_NE(log.find("Não foi possível iniciar servidor DataSnap."), std::string::npos);
    EXPECT_EQ(log.find("Servidor DataSnap parado com sucesso."), std::string::npos);
    // The console says why as well.
    const std::string err = second.Stderr();
    EXPECT_NE(err.find("Não foi possível abrir a porta TCP " + std::to_string(S().TcpPort)), std::string::npos) << err;
    EXPECT_NE(err.find("Não foi possível iniciar servidor DataSnap."), std::string::npos) << err;
    EXPECT_TRUE(Serves(S()));
}

} // namespace
