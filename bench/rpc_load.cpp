// Load driver of the remote-method layer: N idle TCP sessions plus M REST clients calling one method
// for a fixed number of calls. Prints calls/s, p50/p99 latency, thread count and resident memory.
//
// By default it starts an in-process server with a trivial test module (TSMBench.Eco). Pointed at a
// running korvane-servidor instead:
//   bench_rpc_load --host 127.0.0.1 --tcp-port 1414 --http-port 1514 --class TSMEvento --method X
//                  --args a/b --user <DataSnapWebUser> --password <DataSnapWebPassword> --pid <server pid>
// (--pid reads the server's thread count and memory from /proc).
#include "platform/rpc/HttpService.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rtl/Base64.h"
#include "platform/rpc/TcpTransport.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Defaults describe a self-contained run: cls and method name the module that main registers in
// process, and both ports are filled in after that server starts. With a host given, the ports
// have no usable default and main insists on them.
struct Options {
    std::string host; // empty: in-process server
    int tcpPort = 0;
    int httpPort = 0;
    std::string cls = "TSMBench";
    std::string method = "Eco";
    // Goes into the request path as it stands, with slashes between parameters, so a value with
    // special characters must already be URL-escaped.
    std::string args = "abc";
    std::string user = "web";
    std::string password = "senha";
    int idle = 1000;
    int clients = 64;
    // The total shared by all clients, not a number per client: 50000 calls over 64 clients is
    // about 781 each.
    int calls = 50000;
    // Read only when the server runs in process, as is ioThreads; neither changes a server reached
    // through --host.
    int pool = 32;
    int clientThreads = 2;
    int ioThreads = 2;
    int pid = 0;
};

void Usage()
{
    std::puts("bench_rpc_load [--host H --tcp-port P --http-port P] [--class C --method M --args a/b]\n"
              "               [--user U --password W] [--idle N] [--clients M] [--calls K] [--pool T]\n"
              "               [--io-threads T] [--client-threads T] [--pid PID]");
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the value is consumed and not parsed as an option. It
        // takes whatever comes next, even text beginning with dashes, and ends the process with
        // status 2 when nothing follows. A value that is not a number makes std::stoi throw, which
        // main turns into the usage text.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "missing value for %s\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--host") o.host = next();
        else if (a == "--tcp-port") o.tcpPort = std::stoi(next());
        else if (a == "--http-port") o.httpPort = std::stoi(next());
        else if (a == "--class") o.cls = next();
        else if (a == "--method") o.method = next();
        else if (a == "--args") o.args = next();
        else if (a == "--user") o.user = next();
        else if (a == "--password") o.password = next();
        else if (a == "--idle") o.idle = std::stoi(next());
        else if (a == "--clients") o.clients = std::stoi(next());
        else if (a == "--calls") o.calls = std::stoi(next());
        else if (a == "--pool") o.pool = std::stoi(next());
        else if (a == "--client-threads") o.clientThreads = std::stoi(next());
        else if (a == "--io-threads") o.ioThreads = std::stoi(next());
        else if (a == "--pid") o.pid = std::stoi(next());
        else {
            Usage();
            return false;
        }
    }
    return true;
}

struct ProcStatus {
    long threads = 0;
    long rssKb = 0;
};

// Pid 0 means this process. If the file cannot be opened, or a line is absent, the matching field
// stays 0 rather than raising an error.
ProcStatus ReadStatus(int pid)
{
    std::ifstream f(pid ? "/proc/" + std::to_string(pid) + "/status" : std::string("/proc/self/status"));
    ProcStatus st;
    std::string line;
    while (std::getline(f, line)) {
        // The label is 8 characters long and VmRSS: is 6. std::stol skips the blanks after the
        // label and stops at the unit, so "VmRSS:    5120 kB" gives 5120.
        if (line.rfind("Threads:", 0) == 0)
            st.threads = std::stol(line.substr(8));
        else if (line.rfind("VmRSS:", 0) == 0)
            st.rssKb = std::stol(line.substr(6));
    }
    return st;
}

std::string Frame(const std::string& json)
{
    return rpc::EncodeFrame(json);
}

// The trivial module of the in-process server.
class TSMBench {
public:
    std::string Eco(const std::string& s) { return s; }
};

// Written by coroutines on several client threads while main polls it, hence the atomics. The
// vector needs latMutex for every access once clients are running. Coroutines hold it by
// reference, so it must outlive the client threads.
struct Shared {
    std::atomic<int> remaining{0};
    std::atomic<int> idleUp{0};
    std::atomic<int> idleFailed{0};
    std::atomic<int> failures{0};
    std::mutex latMutex;
    std::vector<double> latenciesUs;
};

// One idle point-of-sale session: connect message, session answer, then it waits (a pending read
// notices if the server drops it).
asio::awaitable<void> IdleSession(tcp::endpoint ep, int index, Shared& sh, std::shared_ptr<std::atomic<bool>> stop)
{
    try {
        tcp::socket s(co_await asio::this_coro::executor);
        co_await s.async_connect(ep, asio::use_awaitable);
        boost::json::object props{{"DSEstacao", "bench-" + std::to_string(index)}, {"DSIp", "127.0.0.1"},
                                  {"DSVersao", "bench"}, {"DSVersaoSO", "Linux"},
                                  {"DSAuthenticationUser", ""}, {"DSAuthenticationPassword", ""}};
        boost::json::object msg{{"connect", props}};
        // asio::buffer only refers to the bytes, so the string has to be a local that lives in the
        // coroutine frame until the write completes.
        std::string frame = Frame(boost::json::serialize(msg));
        co_await asio::async_write(s, asio::buffer(frame), asio::use_awaitable);
        unsigned char header[4];
        // async_read completes only with all four bytes, which matters because TCP may deliver the
        // header in pieces. The decoded length then sizes the body exactly.
        co_await asio::async_read(s, asio::buffer(header), asio::use_awaitable);
        std::string body(rpc::DecodeFrameLength(header), '\0');
        co_await asio::async_read(s, asio::buffer(body), asio::use_awaitable);
        if (body.find("\"session\"") == std::string::npos) {
            ++sh.idleFailed;
            co_return;
        }
        ++sh.idleUp;
        char c;
        boost::system::error_code ec;
        // The error goes into ec instead of being thrown. A throw would land in the catch below
        // and count a failure even during an orderly shutdown, without looking at stop.
        co_await s.async_read_some(asio::buffer(&c, 1), asio::redirect_error(asio::use_awaitable, ec));
        if (!*stop)
            ++sh.idleFailed; // dropped by the server while idle
    } catch (const std::exception&) {
        // The coroutine is spawned detached, which discards exceptions. Counting here makes a
        // refused connection visible and lets main's wait finish before its 60 seconds are up.
        ++sh.idleFailed;
    }
}

// Sends one request at a time on one keep-alive connection. The first carries Basic credentials;
// once an answer names a session, later requests carry that session instead. Options and Shared
// are held by reference, so main must not leave before every client has completed.
asio::awaitable<void> RestClient(tcp::endpoint ep, const Options& o, Shared& sh)
{
    beast::tcp_stream stream(co_await asio::this_coro::executor);
    try {
        co_await stream.async_connect(ep, asio::use_awaitable);
        // Kept for the whole connection, because a read may pull in bytes beyond the current
        // response and the next read has to start with them.
        beast::flat_buffer buffer;
        std::string target = "/datasnap/rest/" + o.cls + "/" + o.method + "/" + o.args + (o.args.empty() ? "" : "/");
        std::string session;
        const std::string auth = "Basic " + rtl::EncodeBase64(o.user + ":" + o.password);
        // fetch_sub returns the value before the decrement, so with 1 left exactly one client gets
        // the call and the others see 0 or less and leave. The counter ends below zero, at -64
        // with 64 clients that all finish normally.
        while (sh.remaining.fetch_sub(1) > 0) {
            http::request<http::empty_body> req(http::verb::get, target, 11);
            req.set(http::field::host, "bench");
            if (session.empty())
                req.set(http::field::authorization, auth);
            else
                req.set(http::field::pragma, "dssession=" + session);
            req.keep_alive(true);
            auto t0 = Clock::now();
            co_await http::async_write(stream, req, asio::use_awaitable);
            http::response<http::string_body> res;
            co_await http::async_read(stream, buffer, res, asio::use_awaitable);
            // Taken before the lock below, so waiting for latMutex is not measured. Answers other
            // than 200 are timed and recorded too.
            auto us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            if (res.result() != http::status::ok) {
                ++sh.failures;
                if (sh.failures == 1)
                    std::fprintf(stderr, "first failure: %u %s\n", res.result_int(), res.body().c_str());
            }
            // For "dssession=12.34,x=1" p is 0 and the comma is at 15, so 5 characters are taken:
            // 12.34. Without a comma the length wraps to a huge value and substr stops at the end
            // of the text. If no session is named, the next request sends the credentials again.
            if (session.empty()) {
                std::string pragma(res[http::field::pragma]);
                auto p = pragma.find("dssession=");
                if (p != std::string::npos)
                    session = pragma.substr(p + 10, pragma.find(',', p) - p - 10);
            }
            // No co_await follows in this iteration, so the coroutine cannot suspend holding the
            // mutex and resume on another thread.
            std::lock_guard lock(sh.latMutex);
            sh.latenciesUs.push_back(us);
        }
    } catch (const std::exception& e) {
        // An exception ends this client for good. The call it had claimed gets no latency entry,
        // and the calls still unclaimed go to the remaining clients.
        ++sh.failures;
        std::fprintf(stderr, "REST client: %s\n", e.what());
    }
}

// Picks an existing sample without interpolating: for 50000 samples and p 0.99, 0.99 * 49999 is
// 49499.01, so index 49499. nth_element reorders the caller's vector, which does not disturb a
// later call on it.
double Percentile(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    std::size_t k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    try {
        if (!Parse(argc, argv, o))
            return 2;
    } catch (const std::exception&) {
        Usage();
        return 2;
    }

    // The in-process server, unless a host was given.
    std::unique_ptr<rpc::TDSSessionManager> sessions;
    // Declaration order matters: locals are destroyed in reverse, so both transports go before the
    // authentication manager whose raw pointer they were given, and the server goes before the
    // session manager it was built on.
    std::unique_ptr<rpc::TDSServer> server;
    std::unique_ptr<rpc::TDSAuthenticationManager> authManager;
    std::unique_ptr<rpc::TDSTCPServerTransport> tcpTransport;
    std::unique_ptr<rpc::TDSHTTPService> httpService;
    ProcStatus before = ReadStatus(0);
    if (o.host.empty()) {
        o.host = "127.0.0.1";
        sessions = std::make_unique<rpc::TDSSessionManager>();
        server = std::make_unique<rpc::TDSServer>(*sessions);
        server->SetPoolSize(o.pool);
        rpc::TDSServerClass::Create<TSMBench>(*server, "DSBench", "TSMBench").Method("Eco", &TSMBench::Eco, {"S"});
        authManager = std::make_unique<rpc::TDSAuthenticationManager>();
        // Credentials are compared only for the "datasnap" protocol; any other is accepted with
        // whatever it sends. Capturing o by reference keeps the check in step with the user and
        // password the REST clients use.
        authManager->OnUserAuthenticate = [&o](const std::string& protocol, const std::string&, const std::string& user,
                                               const std::string& password, bool& valid, std::vector<std::string>&) {
            valid = protocol != "datasnap" || (user == o.user && password == o.password);
        };
        tcpTransport = std::make_unique<rpc::TDSTCPServerTransport>(*server);
        tcpTransport->SetBindAddress("127.0.0.1");
        tcpTransport->SetAuthenticationManager(authManager.get());
        tcpTransport->SetKeepAliveEnablement(rpc::TKeepAliveEnablement::kaEnabled);
        tcpTransport->SetKeepAliveTime(10000);
        httpService = std::make_unique<rpc::TDSHTTPService>(*server);
        httpService->SetBindAddress("127.0.0.1");
        httpService->SetIoThreads(o.ioThreads);
        tcpTransport->SetIoThreads(o.ioThreads);
        httpService->SetAuthenticationManager(authManager.get());
        server->Start();
        httpService->Start();
        // Read back only after both starts, replacing any ports from the command line.
        o.tcpPort = tcpTransport->Port();
        o.httpPort = httpService->Port();
        std::printf("in-process server: TCP %d, HTTP %d, worker pool %d, network threads %d per transport\n",
                    o.tcpPort, o.httpPort, o.pool, o.ioThreads);
    } else if (!o.tcpPort || !o.httpPort) {
        std::fprintf(stderr, "--tcp-port and --http-port are needed with --host\n");
        return 2;
    }
    // Taken before the client threads exist. Without --pid the later readings include those
    // threads, which is why the report ends by stating their number.
    ProcStatus started = ReadStatus(o.pid);

    asio::io_context io(o.clientThreads);
    // Accepts a numeric IP address only; a host name makes it throw.
    auto addr = asio::ip::make_address(o.host);
    tcp::endpoint tcpEp(addr, static_cast<unsigned short>(o.tcpPort));
    tcp::endpoint httpEp(addr, static_cast<unsigned short>(o.httpPort));
    Shared sh;
    auto stop = std::make_shared<std::atomic<bool>>(false);

    // Without this guard run() would find no work and return before the first coroutine is
    // spawned, leaving no thread to serve the sessions.
    auto work = asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < o.clientThreads; ++i)
        threads.emplace_back([&] { io.run(); });

    auto t0 = Clock::now();
    for (int i = 0; i < o.idle; ++i)
        asio::co_spawn(io, IdleSession(tcpEp, i, sh, stop), asio::detached);
    // Each session reports up or failed, so refusals also move the wait along. After 60 seconds
    // the run goes on with those that are up.
    while (sh.idleUp + sh.idleFailed < o.idle && Clock::now() - t0 < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double idleSecs = std::chrono::duration<double>(Clock::now() - t0).count();
    ProcStatus withIdle = ReadStatus(o.pid);
    std::printf("idle TCP sessions: %d up, %d failed, in %.2f s\n", sh.idleUp.load(), sh.idleFailed.load(), idleSecs);

    // Must be set before the clients are spawned: one that found 0 here would leave at once. The
    // reserve below avoids reallocating under the mutex during the measured run.
    sh.remaining = o.calls;
    sh.latenciesUs.reserve(static_cast<std::size_t>(o.calls));
    auto t1 = Clock::now();
    std::atomic<int> done{0};
    // The completion handler runs however the coroutine ends, so done reaches the number of
    // clients even when connections fail.
    for (int i = 0; i < o.clients; ++i)
        asio::co_spawn(io, RestClient(httpEp, o, sh), [&](std::exception_ptr) { ++done; });
    ProcStatus peak = ReadStatus(o.pid);
    while (done < o.clients) {
        // Peaks come from samples 20 ms apart, so a shorter spike can be missed, and the measured
        // time may include up to one such sleep after the last client.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ProcStatus now = ReadStatus(o.pid);
        peak.threads = std::max(peak.threads, now.threads);
        peak.rssKb = std::max(peak.rssKb, now.rssKb);
    }
    double secs = std::chrono::duration<double>(Clock::now() - t1).count();

    std::vector<double> lat;
    {
        std::lock_guard lock(sh.latMutex);
        lat = sh.latenciesUs;
    }
    std::size_t n = lat.size();
    double p50 = Percentile(lat, 0.50);
    double p99 = Percentile(lat, 0.99);
    std::printf("REST: %zu calls by %d clients in %.2f s: %.0f calls/s, p50 %.0f us, p99 %.0f us, %d failures\n", n,
                o.clients, secs, static_cast<double>(n) / secs, p50, p99, sh.failures.load());
    const char* who = o.pid ? "server process" : "this process";
    if (o.pid)
        std::printf("%s: threads %ld at start, %ld with idle sessions, %ld peak under load\n", who, started.threads,
                    withIdle.threads, peak.threads);
    else
        std::printf("%s: threads %ld at start (%ld before the server), %ld with idle sessions, %ld peak under load\n",
                    who, started.threads, before.threads, withIdle.threads, peak.threads);
    std::printf("%s: resident memory %ld KB at start, %ld KB with idle sessions, %ld KB peak under load\n", who,
                started.rssKb, withIdle.rssKb, peak.rssKb);
    if (!o.pid)
        std::printf("(the driver's own client threads: %d plus main)\n", o.clientThreads);

    *stop = true;
    // The stop flag is already set, so idle reads that end because the server closes are not
    // counted as dropped sessions.
    if (server) {
        httpService->Stop();
        server->Stop();
    }
    // Idle reads may still be pending, above all against an external server, so releasing the
    // guard alone would not make run() return. The joins must follow, since destroying a joinable
    // std::thread terminates the process.
    io.stop();
    work.reset();
    for (auto& t : threads)
        t.join();
    // One failed call or idle session is enough for status 1, which bench_servidor_load passes on
    // as its own.
    return sh.failures.load() == 0 && sh.idleFailed.load() == 0 ? 0 : 1;
}
