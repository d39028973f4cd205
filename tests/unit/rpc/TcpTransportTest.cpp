// The TCP transport with our framing against an in-process server.
#include "RpcTestKit.h"

#include "platform/rpc/Convert.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <future>
#include <memory>
#include <vector>

namespace {

using rpctest::TcpClient;

// Builds an execute message by pasting both parts in unescaped, so params must already be valid
// JSON. Execute("TSMTeste.Contador", "[]") gives {"execute":{"TSMTeste.Contador":[]}}.
std::string Execute(const std::string& method, const std::string& params)
{
    return R"({"execute":{")" + method + R"(":)" + params + "}}";
}

// Returns the session name from a connect answer, or an empty string when the text is not JSON,
// not an object or has no "session" member. An error answer thus fails the callers' emptiness
// checks.
std::string SessionIn(const std::string& answer)
{
    boost::json::value v;
    std::string error;
    if (!rpc::TryParseJson(answer, v, error) || !v.is_object() || !v.as_object().contains("session"))
        return {};
    return std::string(v.at("session").as_string());
}

// The framework builds a new fixture for each test, so session counts and recorded events start
// from a fresh server.
class RpcTcp : public ::testing::Test {
protected:
    rpctest::TestServer srv;
};

// Follows one client from the connect message to several calls, and checks what the server
// recorded on the way.
TEST_F(RpcTcp, ConnectThenExecute)
{
    TcpClient c(srv.TcpPort());
    auto hello = c.Connect({{"DSEstacao", "CAIXA-07"}});
    ASSERT_TRUE(hello);
    const std::string sid = SessionIn(*hello);
    ASSERT_FALSE(sid.empty()) << *hello;

    auto session = srv.sessions.Find(sid);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Protocol(), "tcp/ip");
    EXPECT_EQ(session->GetData("DSVersaoSO"), "Windows 10"); // every property kept
    EXPECT_EQ(session->GetData("DSAuthenticationUser"), "12");
    EXPECT_EQ(session->UserName(), "12");
    EXPECT_FALSE(session->HasData("DSAuthenticationPassword")); // used for the authentication only
    {
        // The server's own threads write these records, so they are read under its mutex.
        std::lock_guard lock(srv.mutex);
        EXPECT_EQ(srv.stationOf[sid], "CAIXA-07"); // OnConnect saw the properties
        EXPECT_EQ(srv.authProtocols, std::vector<std::string>{"tcp/ip"});
        EXPECT_EQ(srv.tcpConnects, std::vector<std::string>{"127.0.0.1"});
    }

    c.Send(Execute("TSMTeste.Eco", R"(["olá"])"));
    EXPECT_EQ(c.Receive(), R"({"result":["olá"]})");
    // Class and method are written in lower case here and are still found. The answer lists
    // several values: 5 and 10 come back as 15, and "x" as "x!".
    c.Send(Execute("tsmteste.saidas", R"([5, 10, "x"])"));
    EXPECT_EQ(c.Receive(), R"({"result":[15,"saída","x!",true]})");
    c.Send(Execute("TSMTeste.Contador", "[]"));
    EXPECT_EQ(c.Receive(), R"({"result":[1]})");
    // The second call answers 2, so the object behind the method lives on between the calls of a
    // session.
    c.Send(Execute("TSMTeste.Contador", "[]"));
    EXPECT_EQ(c.Receive(), R"({"result":[2]})");
    c.Send(Execute("TSMTeste.Sessao", "[]"));
    EXPECT_EQ(c.Receive(), "{\"result\":[\"" + sid + "|" + sid + "\"]}");
    // No verb prefixes on TCP: the name is the method.
    c.Send(Execute("TSMTeste.updateGravar", R"(["z"])"));
    EXPECT_EQ(c.Receive(), R"({"result":["update:z"]})");
}

// All cases use the same connection, so an error that closed it would make the following cases
// fail too.
TEST_F(RpcTcp, ErrorsAreAnsweredAndTheConnectionGoesOn)
{
    TcpClient c(srv.TcpPort());
    ASSERT_FALSE(SessionIn(*c.Connect()).empty());
    // Covers an exception from the method, an unknown method, an unknown class, a parameter of the
    // wrong type, a name without a method, parameters that are not an array, and a message without
    // "execute".
    struct {
        std::string message;
        const char* answer;
    } cases[] = {
        {Execute("TSMTeste.Falha", R"(["Poltrona já vendida."])"), R"({"error":"Poltrona já vendida."})"},
        {Execute("TSMTeste.Nada", "[]"), R"({"error":"Método não encontrado: TSMTeste.Nada"})"},
        {Execute("TSMNada.Eco", R"(["a"])"), R"({"error":"Classe não encontrada: TSMNada"})"},
        {Execute("TSMTeste.Saidas", R"(["x", 1, ""])"), R"({"error":"'x' is not a valid integer value"})"},
        {Execute("TSMTeste", "[]"), R"({"error":"Mensagem inválida: execute esperado"})"},
        {R"({"execute":{"TSMTeste.Eco":"a"}})", R"({"error":"Mensagem inválida: execute esperado"})"},
        {R"({"outra":1})", R"({"error":"Mensagem inválida: execute esperado"})"},
    };
    for (auto& k : cases) {
        c.Send(k.message);
        EXPECT_EQ(c.Receive(), k.answer) << k.message;
    }
    c.Send("{not json");
    auto bad = c.Receive();
    ASSERT_TRUE(bad);
    // Only the start is compared, because the rest of the text depends on the parser.
    EXPECT_EQ(bad->rfind(R"({"error":"Mensagem inválida:)", 0), 0u) << *bad;
    // Four zero bytes are a header announcing a body of length 0. It must get some answer and must
    // not end the connection.
    c.SendRaw(std::string(4, '\0')); // an empty message
    ASSERT_TRUE(c.Receive());
    c.Send(Execute("TSMTeste.Eco", R"(["ainda aqui"])"));
    EXPECT_EQ(c.Receive(), R"({"result":["ainda aqui"]})");
}

// The header announces 0x7fffffff = 2147483647 bytes and no body follows. The server must refuse
// on the length alone, since waiting for the body would never end.
TEST_F(RpcTcp, OversizedFrameIsAnsweredThenClosed)
{
    TcpClient c(srv.TcpPort());
    ASSERT_FALSE(SessionIn(*c.Connect()).empty());
    c.SendRaw(std::string("\x7f\xff\xff\xff", 4));
    auto answer = c.Receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->rfind(R"({"error":"Mensagem maior que o limite)", 0), 0u) << *answer;
    EXPECT_TRUE(c.ClosedByServer());
    // The session is closed on a server thread, possibly after the client sees the end of the
    // connection, hence the wait.
    EXPECT_TRUE(srv.WaitFor([&] { return srv.closed.size() == 1; }));
}

// A refusal by authentication and one by OnConnect give the client the same answer, followed by a
// close.
TEST_F(RpcTcp, RefusedClients)
{
    struct {
        std::map<std::string, std::string> props;
    } cases[] = {
        {{{"DSAuthenticationPassword", "errada"}}}, // authentication refuses
        {{{"DSEstacao", "recusar"}}},                // OnConnect closes the session
    };
    for (auto& k : cases) {
        TcpClient c(srv.TcpPort());
        EXPECT_EQ(c.Connect(k.props), R"({"error":"Conexão não autorizada."})");
        EXPECT_TRUE(c.ClosedByServer());
    }
    // The first message must be the connect message.
    TcpClient c(srv.TcpPort());
    // Skips Connect, so a call arrives where the connect message is expected.
    c.Send(Execute("TSMTeste.Eco", R"(["a"])"));
    EXPECT_EQ(c.Receive(), R"({"error":"Conexão não autorizada."})");
    EXPECT_TRUE(c.ClosedByServer());
    EXPECT_EQ(srv.sessions.Count(), 0u);
    std::lock_guard lock(srv.mutex);
    EXPECT_TRUE(srv.disconnected.empty()); // never admitted: no OnDisconnect
}

// Dropping the connection must close the session, destroy its module and report the disconnect,
// with no message from the client.
TEST_F(RpcTcp, VanishedClientEndsItsSession)
{
    auto c = std::make_unique<TcpClient>(srv.TcpPort());
    const std::string sid = SessionIn(*c->Connect());
    ASSERT_FALSE(sid.empty());
    // Makes the server create the session's module, so that there is an instance to see destroyed
    // below.
    c->Send(Execute("TSMTeste.Contador", "[]"));
    ASSERT_TRUE(c->Receive());
    // The counter is static and outlives a single test, so the check below compares with this
    // value and not with 0.
    const int alive = rpctest::TSMTeste::Alive;
    c.reset(); // the client goes away without a word
    EXPECT_TRUE(srv.WaitFor([&] { return std::count(srv.closed.begin(), srv.closed.end(), sid) == 1; }));
    EXPECT_TRUE(srv.WaitFor([&] { return std::count(srv.disconnected.begin(), srv.disconnected.end(), sid) == 1; }));
    EXPECT_TRUE(srv.WaitFor([&] { return srv.tcpDisconnects == std::vector<std::string>{sid}; }));
    EXPECT_EQ(srv.sessions.Find(sid), nullptr);
    // Modules are destroyed before the close listeners run, so once sid shows up in closed the
    // count has already dropped.
    EXPECT_EQ(rpctest::TSMTeste::Alive, alive - 1);
    EXPECT_TRUE(srv.WaitFor([&] { return srv.tcp.ConnectionCount() == 0; }));
}

// Closing the session on the host leaves the connection open until the client's next message,
// which gets the expiry answer and then the close.
TEST_F(RpcTcp, SessionClosedByTheHostEndsTheConnection)
{
    TcpClient c(srv.TcpPort());
    const std::string sid = SessionIn(*c.Connect());
    srv.sessions.CloseSession(sid);
    c.Send(Execute("TSMTeste.Eco", R"(["a"])"));
    EXPECT_EQ(c.Receive(), R"({"error":"Session has expired"})");
    EXPECT_TRUE(c.ClosedByServer());
}

TEST_F(RpcTcp, ManyIdleSessionsAndParallelCalls)
{
    std::vector<std::unique_ptr<TcpClient>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<TcpClient>(srv.TcpPort()));
        ASSERT_FALSE(SessionIn(*idle.back()->Connect()).empty());
    }
    EXPECT_EQ(srv.sessions.Count(), 200u);
    // SlowCalls is static too, so a peak left by an earlier test would make the last check
    // meaningless.
    rpctest::TSMTeste::SlowCalls.peak = 0;
    std::vector<std::future<std::optional<std::string>>> calls;
    for (int i = 0; i < 4; ++i)
        calls.push_back(std::async(std::launch::async, [&, i] {
            // Each task uses its own client, picked by its copy of i, so no connection is shared
            // between threads.
            idle[i]->Send(Execute("TSMTeste.Lento", "[50]"));
            return idle[i]->Receive();
        }));
    for (auto& f : calls)
        EXPECT_EQ(f.get(), R"({"result":[50]})");
    // A peak above 1 means that at least two of the four 50 ms calls were inside the method
    // together.
    EXPECT_GT(rpctest::TSMTeste::SlowCalls.peak.load(), 1);
}

TEST_F(RpcTcp, ASlowCallDoesNotHoldUpTheOtherConnectionsOfItsThread)
{
    // One network thread: both point-of-sale connections belong to it, and the slow call runs on it.
    srv.tcp.Stop();
    // The thread count is changed while the transport is stopped, and both clients connect only
    // after the restart.
    srv.tcp.SetIoThreads(1);
    srv.tcp.Start();
    TcpClient lento(srv.TcpPort()), rapido(srv.TcpPort());
    ASSERT_FALSE(SessionIn(*lento.Connect()).empty());
    ASSERT_FALSE(SessionIn(*rapido.Connect()).empty());
    // Quiet long enough for the watcher to fall asleep: the slow call has to wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    lento.Send(Execute("TSMTeste.Lento", "[800]"));
    // Gives the slow call time to start before the clock does.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto inicio = std::chrono::steady_clock::now();
    rapido.Send(Execute("TSMTeste.Eco", R"(["a"])"));
    EXPECT_EQ(rapido.Receive(), R"({"result":["a"]})");
    // The slow call still has about 800 - 100 = 700 ms to go, so an answer within 300 ms cannot
    // have waited for it.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(300));
    EXPECT_EQ(lento.Receive(), R"({"result":[800]})");
}

// The checks follow Stop directly, without WaitFor: by the time it returns, the sessions are
// closed and the disconnects reported.
TEST_F(RpcTcp, StopClosesTheSessions)
{
    TcpClient c(srv.TcpPort());
    const std::string sid = SessionIn(*c.Connect());
    srv.server.Stop();
    EXPECT_FALSE(srv.tcp.Active());
    EXPECT_EQ(srv.sessions.Count(), 0u);
    EXPECT_TRUE(c.ClosedByServer());
    std::lock_guard lock(srv.mutex);
    EXPECT_EQ(std::count(srv.disconnected.begin(), srv.disconnected.end(), sid), 1);
    EXPECT_EQ(srv.tcpDisconnects, std::vector<std::string>{sid});
}

// Clients that hang up while the server stops: a connection whose end was seen just before the stop
// has its bookkeeping posted as the stop waits, and that job must finish before the network contexts
// go (the sanitizer build reports a use after free otherwise). Each session is closed once.
TEST(RpcTcpStop, ClientsHangingUpDuringTheStop)
{
    // The overlap depends on timing, so it is tried in 15 rounds, each with a new server and 24
    // clients.
    for (int rodada = 0; rodada < 15; ++rodada) {
        SCOPED_TRACE(rodada);
        rpctest::TestServer srv;
        std::vector<std::unique_ptr<TcpClient>> clientes;
        for (int i = 0; i < 24; ++i) {
            clientes.push_back(std::make_unique<TcpClient>(srv.TcpPort()));
            ASSERT_FALSE(SessionIn(*clientes.back()->Connect()).empty());
        }
        // Hangs up from another thread while Stop runs below, so some connections end from the
        // client side and others from the server side.
        std::thread desligar([&] {
            for (auto& c : clientes) c->Close();
        });
        srv.server.Stop();
        desligar.join();
        EXPECT_EQ(srv.sessions.Count(), 0u);
        std::lock_guard lock(srv.mutex);
        // One disconnect for each client, whichever side ended the connection first.
        EXPECT_EQ(srv.tcpDisconnects.size(), 24u);
    }
}

TEST(RpcFraming, LengthIsBigEndian)
{
    // Four header bytes and two body bytes make 6.
    std::string f = rpc::EncodeFrame("{}");
    ASSERT_EQ(f.size(), 6u);
    // The explicit length is needed because a plain C string would end at the first zero byte.
    EXPECT_EQ(f.substr(0, 4), std::string("\0\0\0\x02", 4));
    const unsigned char h[4] = {0x01, 0x02, 0x03, 0x04};
    // The first byte is the most significant; reading in the opposite order would give 0x04030201.
    EXPECT_EQ(rpc::DecodeFrameLength(h), 0x01020304u);
}

} // namespace
