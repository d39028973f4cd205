// The REST service over real HTTP (Beast client) against an in-process server.
#include "RpcTestKit.h"

#include "platform/rpc/Convert.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace {

using rpctest::BasicAuth;
using rpctest::HttpClient;
using rpctest::HttpReply;
using rpctest::PragmaFor;
using rpctest::SessionOf;

const std::pair<std::string, std::string> WebAuth{"Authorization", "Basic d2ViOnNlbmhh"}; // web:senha

// GoogleTest builds a new fixture for each test, so sessions, recorded events and hooks start
// fresh with srv. Static members of the module class, such as Alive and SlowCalls, outlive a test:
// compare them with an earlier reading or reset them first.
class RpcHttp : public ::testing::Test {
protected:
    rpctest::TestServer srv;

    HttpReply Get(const std::string& target, std::vector<std::pair<std::string, std::string>> headers = {WebAuth})
    {
        HttpClient c(srv.HttpPort());
        return c.Request("GET", target, "", headers);
    }

    // Sends raw bytes on a fresh connection; the whole answer until the server closes.
    std::string Raw(const std::string& bytes)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(srv.HttpPort());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile
        // in a function that returns a string. A failed connect is recorded and the function goes
        // on.
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        std::size_t sent = 0;
        // send may take only part of the buffer, hence the loop. The server may refuse a request
        // and close while bytes are still going out; MSG_NOSIGNAL turns the SIGPIPE that would end
        // the test process into an error return, and the loop below still reads what was answered.
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        std::string out;
        char buf[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            // The 3 seconds limit each wait for data, not the whole exchange. If the server keeps
            // the connection open after its answer, the function returns what has arrived by then
            // instead of hanging.
            if (::poll(&p, 1, 3000) <= 0)
                break;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return out;
    }
};

TEST_F(RpcHttp, ResultPragmaAndContentType)
{
    HttpReply r = Get("/datasnap/rest/TSMTeste/Eco/abc/");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"result":["abc"]})");
    EXPECT_EQ(r.Header("content-type"), "application/json");
    std::string pragma = r.Header("pragma");
    ASSERT_FALSE(SessionOf(r).empty());
    // rfind with position 0 can match only at the start, so it returns 0 for a matching prefix and
    // npos otherwise. The status line checks on Raw use the same idiom.
    EXPECT_EQ(pragma.rfind("dssession=" + SessionOf(r) + ",dssessionexpires=", 0), 0u) << pragma;
    // 17 is the length of "dssessionexpires=", so the substring starts at the first digit; stoll
    // stops at the first character that is not part of the number.
    long long expires = std::stoll(pragma.substr(pragma.find("dssessionexpires=") + 17));
    // An interval and not one value, because part of the lifetime may have run by the time the
    // header is written.
    EXPECT_GT(expires, 1190000);
    EXPECT_LE(expires, 1200000);
    // These lists are filled while the server handles requests, so they are read under its mutex.
    std::lock_guard lock(srv.mutex);
    EXPECT_EQ(srv.authProtocols, std::vector<std::string>{"datasnap"});
    EXPECT_EQ(srv.connected.size(), 1u); // OnConnect runs for HTTP sessions too
}

TEST_F(RpcHttp, PathForms)
{
    // Bodies are compared as exact text, so spacing and element order count. An empty segment is
    // an empty argument, not a missing one, and %2F is decoded after the path is split, so
    // "José/SC" stays one argument. For Saidas the outputs come before the return value: 5 and 10
    // give 15, "x" comes back as "x!", and the final flag is true for 5 but false for -1, where
    // the sum is 9.
    struct {
        const char* target;
        const char* body;
    } cases[] = {
        {"/datasnap/rest/TSMTeste/Eco/abc", R"({"result":["abc"]})"},
        {"/datasnap/rest/tsmteste/ECO/abc/", R"({"result":["abc"]})"}, // names without case
        {"/datasnap/rest/TSMTeste/Eco//", R"({"result":[""]})"},
        {"/datasnap/rest/TSMTeste/Eco/S%C3%A3o%20Jos%C3%A9%2FSC/", R"({"result":["São José/SC"]})"},
        {"/datasnap/rest/TSMTeste/Eco/a%22b%5C/", R"({"result":["a\"b\\"]})"},
        {"/datasnap/rest/TSMTeste/Saidas/5/10/x/", R"({"result":[15,"saída","x!",true]})"},
        {"/datasnap/rest/TSMTeste/Saidas/-1/10/x/", R"({"result":[9,"saída","x!",false]})"},
    };
    HttpClient c(srv.HttpPort()); // one keep-alive connection for all
    for (auto& k : cases) {
        HttpReply r = c.Request("GET", k.target, "", {WebAuth});
        EXPECT_EQ(r.status, 200) << k.target;
        EXPECT_EQ(r.body, k.body) << k.target;
    }
}

TEST_F(RpcHttp, MethodExceptionGives500WithTheMessageUnchanged)
{
    HttpReply r = Get("/datasnap/rest/TSMTeste/Falha/Conex%C3%A3o%20n%C3%A3o%20autorizada.%20%22x%22/");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, R"({"error":"Conexão não autorizada. \"x\""})");
    EXPECT_EQ(r.Header("content-type"), "application/json");
    EXPECT_FALSE(SessionOf(r).empty());
    std::lock_guard lock(srv.mutex);
    // ASSERT, since indexing an empty list on the next line would be undefined behaviour.
    ASSERT_EQ(srv.errors.size(), 1u);
    // The recorded error has the exception class in front, while the client received the bare
    // message.
    EXPECT_EQ(srv.errors[0], "EConvertError: Conexão não autorizada. \"x\"");
}

TEST_F(RpcHttp, ConversionErrorAndUnknownNames)
{
    // The status tells where the call failed: 500 once class and method were found but the
    // arguments did not fit, 404 when a name or the path itself matches nothing.
    HttpReply bad = Get("/datasnap/rest/TSMTeste/Saidas/x/1/a/");
    EXPECT_EQ(bad.status, 500);
    EXPECT_EQ(bad.body, R"({"error":"'x' is not a valid integer value"})");
    // One argument where the calls above pass three: the missing ones are an error, not filled
    // with defaults.
    HttpReply few = Get("/datasnap/rest/TSMTeste/Saidas/1/");
    EXPECT_EQ(few.status, 500);
    HttpReply cls = Get("/datasnap/rest/TSMNada/Eco/a/");
    EXPECT_EQ(cls.status, 404);
    EXPECT_EQ(cls.body, R"({"error":"Classe não encontrada: TSMNada"})");
    HttpReply method = Get("/datasnap/rest/TSMTeste/Nada/");
    EXPECT_EQ(method.status, 404);
    EXPECT_EQ(method.body, R"({"error":"Método não encontrado: TSMTeste.Nada"})");
    HttpReply outside = Get("/outra/coisa");
    EXPECT_EQ(outside.status, 404);
}

TEST_F(RpcHttp, VerbPrefixesQuotedNamesAndBodies)
{
    HttpClient c(srv.HttpPort());
    // An unquoted name is combined with the verb: for Gravar, POST reaches the update variant, PUT
    // accept and DELETE cancel, while GET takes the plain method. A name in %22 quotes is taken
    // literally, so POST on "Gravar" answers get:e. A JSON body is one argument as a whole, unless
    // it is an object with _parameters, whose elements become separate arguments: "x" from the
    // path plus [4,{"k":true}] gives x, 4 and {"k":true}.
    struct {
        const char* verb;
        const char* target;
        const char* body;
        const char* answer;
    } cases[] = {
        {"GET", "/datasnap/rest/TSMTeste/Gravar/a/", "", R"({"result":["get:a"]})"},
        {"POST", "/datasnap/rest/TSMTeste/Gravar/", R"("b")", R"({"result":["update:b"]})"},
        {"PUT", "/datasnap/rest/TSMTeste/Gravar/c", "", R"({"result":["accept:c"]})"},
        {"DELETE", "/datasnap/rest/TSMTeste/Gravar/d/", "", R"({"result":["cancel:d"]})"},
        {"POST", "/datasnap/rest/TSMTeste/%22Gravar%22/", R"("e")", R"({"result":["get:e"]})"},
        {"PUT", "/datasnap/rest/TSMTeste/%22Eco%22/", R"({"_parameters":["f"]})", R"({"result":["f"]})"},
        // inputs after those of the path come from the body
        {"POST", "/datasnap/rest/TSMTeste/%22Juntar%22/x/3/", R"({"k":[1.5,null]})",
         R"({"result":["x:3:{\"k\":[1.5,null]}"]})"},
        {"POST", "/datasnap/rest/TSMTeste/%22Juntar%22/x/", R"({"_parameters":[4,{"k":true}]})",
         R"({"result":["x:4:{\"k\":true}"]})"},
    };
    for (auto& k : cases) {
        HttpReply r = c.Request(k.verb, k.target, k.body, {WebAuth});
        EXPECT_EQ(r.status, 200) << k.verb << " " << k.target;
        EXPECT_EQ(r.body, k.answer) << k.verb << " " << k.target;
    }
    // JSON that breaks off is answered with 400, so it is told apart from the 500 of a call that
    // failed.
    HttpReply malformed = c.Request("POST", "/datasnap/rest/TSMTeste/%22Eco%22/", "{\"a\":", {WebAuth});
    EXPECT_EQ(malformed.status, 400);
    HttpReply patch = c.Request("PATCH", "/datasnap/rest/TSMTeste/Eco/a/", "", {WebAuth});
    EXPECT_EQ(patch.status, 405);
}

TEST_F(RpcHttp, SessionIssuedReusedAndClosed)
{
    HttpClient c(srv.HttpPort());
    HttpReply first = c.Request("GET", "/datasnap/rest/TSMTeste/Contador/", "", {WebAuth});
    // ASSERT, because the steps below depend on the session id taken from this answer.
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, R"({"result":[1]})");
    const std::string sid = SessionOf(first);

    // The Pragma alone is enough; the same module instance serves the session.
    HttpReply second = c.Request("GET", "/datasnap/rest/TSMTeste/Contador/", "", {PragmaFor(sid)});
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.body, R"({"result":[2]})");
    EXPECT_EQ(SessionOf(second), sid);
    HttpReply who = c.Request("GET", "/datasnap/rest/TSMTeste/Sessao/", "", {PragmaFor(sid)});
    EXPECT_EQ(who.body, "{\"result\":[\"" + sid + "|" + sid + "\"]}");

    // A call without the Pragma opens another session.
    HttpReply other = Get("/datasnap/rest/TSMTeste/Contador/");
    EXPECT_EQ(other.body, R"({"result":[1]})");
    EXPECT_NE(SessionOf(other), sid);

    // Read after the call that opened the other session: a module created between the two readings
    // would hide the drop by one. Only the difference is meaningful, as the counter is shared by
    // the whole process.
    const int alive = rpctest::TSMTeste::Alive;
    HttpReply close = c.Request("GET", "/datasnap/rest/CloseSession/", "", {PragmaFor(sid)});
    EXPECT_EQ(close.status, 200);
    EXPECT_EQ(close.body, R"({"result":[true]})");
    EXPECT_EQ(rpctest::TSMTeste::Alive, alive - 1); // the session's module went with it
    // The notifications may come after the answer to the client, so the test waits for them.
    // Comparing with 1 also rejects a session reported twice.
    EXPECT_TRUE(srv.WaitFor([&] { return std::count(srv.closed.begin(), srv.closed.end(), sid) == 1; }));
    EXPECT_TRUE(srv.WaitFor([&] { return std::count(srv.disconnected.begin(), srv.disconnected.end(), sid) == 1; }));

    HttpReply after = c.Request("GET", "/datasnap/rest/TSMTeste/Contador/", "", {PragmaFor(sid), WebAuth});
    EXPECT_EQ(after.status, 403);
    EXPECT_EQ(after.body, R"({"SessionExpired":"Session has expired"})");
    // Closing a session that is gone is a 400, unlike the 403 of a method call on it.
    HttpReply closeAgain = c.Request("GET", "/datasnap/rest/CloseSession/", "", {PragmaFor(sid)});
    EXPECT_EQ(closeAgain.status, 400);
    HttpReply unknown = c.Request("GET", "/datasnap/rest/TSMTeste/Eco/a/", "", {PragmaFor("1.2.3")});
    EXPECT_EQ(unknown.status, 403);
}

TEST_F(RpcHttp, ExpiredSessionIsRefused)
{
    // Set before the session is opened. The sleep of 120 ms is more than twice the timeout of 50.
    srv.sessions.SetSessionTimeout(50);
    HttpReply first = Get("/datasnap/rest/TSMTeste/Eco/a/");
    const std::string sid = SessionOf(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    HttpReply after = Get("/datasnap/rest/TSMTeste/Eco/a/", {PragmaFor(sid)});
    EXPECT_EQ(after.status, 403);
    EXPECT_EQ(after.body, R"({"SessionExpired":"Session has expired"})");
    // A session that ran out is reported as closed once, just like one ended by CloseSession.
    EXPECT_TRUE(srv.WaitFor([&] { return std::count(srv.closed.begin(), srv.closed.end(), sid) == 1; }));
}

TEST_F(RpcHttp, MissingOrRefusedCredentialsGive401)
{
    struct {
        std::vector<std::pair<std::string, std::string>> headers;
    } cases[] = {
        {{}},
        {{{"Authorization", BasicAuth("web", "SENHA")}}}, // password in other case
        {{{"Authorization", BasicAuth("Web", "senha")}}},
        {{{"Authorization", "Basic Og=="}}},
        {{{"Authorization", "Basic @@@"}}},
        {{{"Authorization", "Bearer x"}}},
    };
    for (auto& k : cases) {
        HttpReply r = Get("/datasnap/rest/TSMTeste/Eco/a/", k.headers);
        EXPECT_EQ(r.status, 401);
        EXPECT_EQ(r.Header("www-authenticate"), "Basic realm=\"REST\"");
        EXPECT_TRUE(SessionOf(r).empty());
    }
    // A refused request must leave nothing behind: no session is counted and OnConnect has not
    // run, so the credentials are checked before either.
    EXPECT_EQ(srv.sessions.Count(), 0u);
    std::lock_guard lock(srv.mutex);
    EXPECT_TRUE(srv.connected.empty());
}

TEST_F(RpcHttp, OnConnectMayRefuseAWebSession)
{
    // The hook refuses by closing the session it was given, without throwing. The service then
    // answers 401 although the credentials were right.
    srv.server.OnConnect = [this](rpc::TDSConnectEventObject& e) { srv.sessions.CloseSession(e.Session->Name()); };
    HttpReply r = Get("/datasnap/rest/TSMTeste/Eco/a/");
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(srv.sessions.Count(), 0u);
}

TEST_F(RpcHttp, FormatResultHook)
{
    // The hook receives the array of values without the {"result":...} wrapper, here ["abc"]. With
    // handled set, what it leaves in result is sent as the body, so the client gets the JSON
    // string "abc", quotes included.
    srv.http.OnFormatResult = [](boost::json::value& result, rpc::TDSHTTPResponse& response, bool& handled) {
        response.ContentType = "application/json";
        if (result.is_array() && !result.as_array().empty()) {
            // Copied to a local first, because the element lives inside the array that the next
            // line overwrites.
            boost::json::value first = result.as_array()[0];
            result = std::move(first);
        }
        handled = true;
    };
    HttpReply r = Get("/datasnap/rest/TSMTeste/Eco/abc/");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "\"abc\"");
    EXPECT_EQ(r.Header("content-type"), "application/json");
    // Errors do not pass through the hook.
    HttpReply e = Get("/datasnap/rest/TSMTeste/Falha/x/");
    EXPECT_EQ(e.body, R"({"error":"x"})");

    // This hook fills the response itself; its text goes out as it is, without JSON quotes or
    // wrapper.
    srv.http.OnFormatResult = [](boost::json::value&, rpc::TDSHTTPResponse& response, bool& handled) {
        response.ContentType = "text/plain";
        response.SetContent("pronto");
        handled = true;
    };
    HttpReply t = Get("/datasnap/rest/TSMTeste/Eco/abc/");
    EXPECT_EQ(t.body, "pronto");
    EXPECT_EQ(t.Header("content-type"), "text/plain");
}

TEST_F(RpcHttp, MalformedAndOversizedRequests)
{
    EXPECT_EQ(Raw("garbage\r\n\r\n").rfind("HTTP/1.1 400", 0), 0u);
    // No request sent through Raw in this test has an Authorization header, so 400, 431 and 413
    // instead of 401 show that these checks come before the credentials.
    EXPECT_EQ(Raw("GET /datasnap/rest/TSMTeste/Eco/%zz/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").rfind("HTTP/1.1 400", 0), 0u);
    std::string bigHeader = "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(70 * 1024, 'a') + "\r\n\r\n";
    EXPECT_EQ(Raw(bigHeader).rfind("HTTP/1.1 431", 0), 0u);
    // Announces 9 MiB but sends no body: the 413 has to follow from Content-Length alone. A server
    // that waited for the body would leave Raw with nothing after its 3 seconds.
    std::string bigBody = "POST /datasnap/rest/TSMTeste/%22Eco%22/ HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                          std::to_string(9 * 1024 * 1024) + "\r\n\r\n";
    EXPECT_EQ(Raw(bigBody).rfind("HTTP/1.1 413", 0), 0u);
    // The service is still there.
    EXPECT_EQ(Get("/datasnap/rest/TSMTeste/Eco/ok/").status, 200);
}

TEST_F(RpcHttp, ExpectContinueIsHonoured)
{
    // The body follows the headers at once, without waiting for the interim answer, so Raw returns
    // both answers in one string. Content-Length 4 counts the quotes of "ok", and Connection:
    // close lets Raw end without running into its timeout.
    std::string req = "POST /datasnap/rest/TSMTeste/%22Eco%22/ HTTP/1.1\r\nHost: x\r\nAuthorization: Basic d2ViOnNlbmhh\r\n"
                      "Expect: 100-continue\r\nContent-Length: 4\r\nConnection: close\r\n\r\n\"ok\"";
    std::string out = Raw(req);
    EXPECT_EQ(out.rfind("HTTP/1.1 100 Continue", 0), 0u);
    EXPECT_NE(out.find(R"({"result":["ok"]})"), std::string::npos);
}

TEST_F(RpcHttp, OneCallAtATimePerSession)
{
    HttpReply first = Get("/datasnap/rest/TSMTeste/Eco/a/");
    const std::string sid = SessionOf(first);
    // The peak is static and keeps its highest value, so it is reset before each round, when no
    // slow call is running.
    rpctest::TSMTeste::SlowCalls.peak = 0;
    auto call = [&](std::vector<std::pair<std::string, std::string>> headers) {
        HttpClient c(srv.HttpPort());
        return c.Request("GET", "/datasnap/rest/TSMTeste/Lento/60/", "", headers).status;
    };
    std::vector<std::future<int>> same;
    // launch::async is needed: a deferred call would start only at get(), the four would run one
    // after another, and a peak of 1 would prove nothing.
    for (int i = 0; i < 4; ++i)
        same.push_back(std::async(std::launch::async, call, std::vector<std::pair<std::string, std::string>>{PragmaFor(sid)}));
    for (auto& f : same)
        EXPECT_EQ(f.get(), 200);
    EXPECT_EQ(rpctest::TSMTeste::SlowCalls.peak.load(), 1);

    rpctest::TSMTeste::SlowCalls.peak = 0;
    std::vector<std::future<int>> distinct;
    for (int i = 0; i < 4; ++i)
        distinct.push_back(std::async(std::launch::async, call, std::vector<std::pair<std::string, std::string>>{WebAuth}));
    for (auto& f : distinct)
        EXPECT_EQ(f.get(), 200);
    // More than 1 and not exactly 4, since how many of the calls overlap depends on scheduling.
    EXPECT_GT(rpctest::TSMTeste::SlowCalls.peak.load(), 1); // different sessions ran side by side
}

TEST_F(RpcHttp, ASlowCallDoesNotHoldUpTheOtherConnectionsOfItsThread)
{
    // One network thread: both connections belong to it, and the slow call runs on it.
    srv.http.Stop();
    srv.http.SetIoThreads(1);
    srv.http.Start();
    // Quiet long enough for the watcher to fall asleep: the slow call has to wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto lento = std::async(std::launch::async, [&] {
        HttpClient c(srv.HttpPort());
        return c.Request("GET", "/datasnap/rest/TSMTeste/Lento/800/", "", {WebAuth}).status;
    });
    // Gives the slow call time to reach the server and be running before the quick one is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    HttpClient rapido(srv.HttpPort());
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(rapido.Request("GET", "/datasnap/rest/TSMTeste/Eco/a/", "", {WebAuth}).status, 200);
    const auto espera = std::chrono::steady_clock::now() - inicio;
    // Had the quick call waited, it would have taken about 800 - 100 = 700 ms; the limit of 300
    // leaves room for a busy machine and still tells the two cases apart.
    EXPECT_LT(espera, std::chrono::milliseconds(300)); // not the 700 ms left of the slow call
    EXPECT_EQ(lento.get(), 200);
}

TEST_F(RpcHttp, StopAndStartAgain)
{
    EXPECT_EQ(Get("/datasnap/rest/TSMTeste/Eco/a/").status, 200);
    srv.http.Stop();
    EXPECT_FALSE(srv.http.Active());
    srv.http.Start();
    // Get asks the server for its port on each call, so the test does not depend on the restart
    // keeping the same one.
    EXPECT_EQ(Get("/datasnap/rest/TSMTeste/Eco/b/").body, R"({"result":["b"]})");
}

} // namespace
