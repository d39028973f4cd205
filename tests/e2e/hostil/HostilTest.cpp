// Every published server method of the test build of the server, called with hostile arguments over
// TCP and over REST (GET with the arguments in the path, POST with them in the body). The methods and
// the types of their parameters come from the running server's registry (TSMTeste.Registro), so a
// module registered later is covered without a change here. The provider calls of a module with
// providers name one of its providers, so that the hostile values reach the provider.
//
// Every call must be answered within the time-out: over TCP by one whole frame with "result" or
// "error", over REST by any status, but a 5xx only with a JSON {"error":…} body. The server must stay
// up, and its resident memory at the end must be back near what it was after the first calls. A
// server that goes down is reported with its sanitizer report and replaced, and the run goes on with
// the next method, so that one run shows every fault.
//
// Every case of every method runs on every run. The methods are shared out among several servers,
// each with its own sessions and a thread of the test, balanced by their numbers of cases; a case left
// out (after its server went down) is a failure.
//
// Settings (environment):
//   KORVANE_HOSTIL_SEED      the seed of the random mix and of the order of the cases (default 1)
//   KORVANE_HOSTIL_SERVIDORES  how many servers run methods at once (default: the processors, at
//                            most 8)
//   KORVANE_HOSTIL_METODO    only these methods or classes, separated by commas
//                            ("TSMEvento.Seccionamento_Id,TSMEvento.UFSetText", "TSMEvento")
//   KORVANE_HOSTIL_PRAZO     seconds the cases may take in all (default 1200); the cases not begun
//                            by then are left out, and each server's place at that moment reported
//   KORVANE_HOSTIL_PLANO     when set, prints which methods each server runs, in order
// A call that gets no answer is a failure. After one, the REST session is left to the server (a new
// one serves the next calls, so that one stuck call does not hold up all that follow), and after
// kMaxTimeoutsPerMethod of them the method's other cases are left out.
// A failure names the seed, the method, the case number, the transport and the arguments; the same
// seed and method run the same cases in the same order.
#include "tests/e2e/hostil/HostilArgs.h"
#include "tests/e2e/hostil/HostilWire.h"
#include "tests/support/Processo.h"
#include "tests/support/PdvClientes.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string_view>
#include <thread>

namespace bj = boost::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace hostil {
namespace {

constexpr Millis kCallTimeout = 5s;
constexpr int kMaxTimeoutsPerMethod = 3;
// The resident memory at the end may exceed the level after the first calls by the larger of these
// two margins (sanitizer builds keep freed memory for a while; allocators keep some for reuse).
constexpr long kMemoryMarginKb = 64 * 1024;
constexpr double kMemoryFactor = 2.0;

long EnvNumber(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string Cut(const std::string& text, std::size_t max = 200) { return Escaped(text, max); }

bool ParsesAsJson(const std::string& text, bj::value& out)
{
    boost::system::error_code ec;
    bj::parse_options opt;
    opt.max_depth = 1000;
    out = bj::parse(text, ec, {}, opt);
    return !ec;
}

// Of a sanitizer's report: the error line, the top frames and the frames in the project's own
// sources (the library frames of a deep recursion run to thousands of lines); else the end of it.
std::string CrashReport(const std::string& err)
{
    const auto start = err.find("ERROR: ");
    if (start == std::string::npos)
        return err.size() > 4000 ? "…" + err.substr(err.size() - 4000) : err;
    std::string out;
    std::size_t p = start, frames = 0, own = 0;
    while (p < err.size()) {
        std::size_t e = err.find('\n', p);
        std::string line = err.substr(p, e == std::string::npos ? std::string::npos : e - p);
        p = e == std::string::npos ? err.size() : e + 1;
        const bool frame = line.find("    #") == 0;
        if (line.find("Thread T") == 0 && frames > 0)
            break; // the thread-creation stacks follow
        if (!frame || frames++ < 3 || (line.find("../../") != std::string::npos && own++ < 12))
            out += line.substr(0, 300) + "\n";
    }
    if (auto s = err.find("SUMMARY:"); s != std::string::npos && out.find("SUMMARY:") == std::string::npos)
        out += err.substr(s, err.find('\n', s) - s) + "\n";
    return out;
}

// What one server's run gave, added up over the servers at the end.
struct Tally {
    long Cases = 0, Calls = 0, LeftOut = 0;
    int Restarts = 0, Sessions = 0, Reconnections = 0;
    std::map<std::string, long> Answers;
    std::map<std::string, long> Slowest;
    std::vector<std::string> Failures;

    void Add(const Tally& o)
    {
        Cases += o.Cases;
        Calls += o.Calls;
        LeftOut += o.LeftOut;
        Restarts += o.Restarts;
        Sessions += o.Sessions;
        Reconnections += o.Reconnections;
        for (auto& [k, n] : o.Answers)
            Answers[k] += n;
        for (auto& [k, ms] : o.Slowest)
            Slowest[k] = std::max(Slowest[k], ms);
        Failures.insert(Failures.end(), o.Failures.begin(), o.Failures.end());
    }
};

class HostileRun {
public:
    HostileRun(std::uint64_t seed, Clock::time_point deadline) : seed_(seed), deadline_(deadline) { Start(); }

    bool Up() const { return up_; }
    int Pid() const { return server_->Process->Pid(); }
    int Restarts() const { return restarts_; }
    TcpSession& Tcp() { return *tcp_; }

    // A method's cases begin: a server that ended in the last one has been replaced.
    void BeginMethod()
    {
        methodEnded_ = false;
        methodTimeouts_ = 0;
    }

    // Runs the case on the three transports; false when it was left out (its server went down in an
    // earlier case of the method, or for good).
    bool RunCase(const Method& m, std::size_t index, const Case& c)
    {
        if (!up_ || methodEnded_ || outOfTime_)
            return false;
        if (Clock::now() >= deadline_) {
            outOfTime_ = true;
            Fail("the time for all the cases ran out while this server was at " + m.FullName() + " case " +
                 std::to_string(index) + "; its later cases were left out");
            return false;
        }
        ++cases_;
        const std::string json = c.JsonArray();
        Check(m, index, c, "tcp", [&] { return Tcp(m, json); });
        Check(m, index, c, "rest GET", [&] { return Get(m, c); });
        Check(m, index, c, "rest POST", [&] { return Post(m, c, json); });
        return true;
    }

    // The process is still there. When it is not, the failure is recorded, the rest of the method's
    // cases are left out (they would bring it down again) and a new server takes its place.
    bool ServerUp(const std::string& after, const std::string& method)
    {
        if (!up_)
            return false;
        if (server_->Process->Running())
            return true;
        std::string log = server_->ServiceLog();
        if (log.size() > 1500)
            log = "…" + log.substr(log.size() - 1500);
        deaths_.push_back("the server process ended (status " + std::to_string(*server_->Process->WaitExit(0ms)) +
                          ") after " + after + "\n" + CrashReport(server_->Process->Stderr()) +
                          "the end of its service log:\n" + log + "\n" + Again(method));
        Replace();
        return false;
    }

    void Finish()
    {
        if (!up_)
            return;
        tcp_->Close();
        rest_->Close();
        reconnections_ += tcp_->Reconnected + rest_->Reconnected;
        sessions_ += rest_->SessionsOpened;
    }

    // The counts and the failures, those that brought the server down first.
    Tally Result() const
    {
        Tally t;
        t.Cases = cases_;
        t.Calls = calls_;
        t.Restarts = restarts_;
        t.Sessions = sessions_;
        t.Reconnections = reconnections_;
        t.Answers = answers_;
        t.Slowest = slowest_;
        t.Failures = deaths_;
        t.Failures.insert(t.Failures.end(), failures_.begin(), failures_.end());
        return t;
    }

    void Fail(std::string what) { failures_.push_back(std::move(what)); }

private:
    struct Verdict {
        std::string Problem; // "" when the answer is acceptable
        std::string Kind;    // for the summary: "error", "result", "500" …
        bool TimedOut = false;
        bool Refused = false;
    };

    void Start()
    {
        server_ = std::make_unique<e2e::Servidor>();
        up_ = server_->Process->Running();
        if (!up_) {
            Fail("the server did not start:\n" + CrashReport(server_->Process->Stderr()));
            return;
        }
        tcp_ = std::make_unique<TcpSession>(server_->TcpPort, kCallTimeout);
        rest_ = std::make_unique<RestSession>(server_->HttpPort, "web", "Senha", kCallTimeout);
    }

    void Replace()
    {
        methodEnded_ = true;
        if (tcp_) {
            reconnections_ += tcp_->Reconnected + rest_->Reconnected;
            sessions_ += rest_->SessionsOpened;
        }
        tcp_.reset();
        rest_.reset();
        server_.reset();
        if (++restarts_ > kMaxRestarts) {
            Fail("the server ended more than " + std::to_string(kMaxRestarts) + " times; run stopped");
            up_ = false;
            return;
        }
        Start();
    }

    template <class Call> void Check(const Method& m, std::size_t index, const Case& c, const char* transport, Call call)
    {
        if (!up_ || methodEnded_)
            return;
        ++calls_;
        const auto t0 = Clock::now();
        Verdict v = call();
        const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
        slowest_[transport] = std::max(slowest_[transport], ms);
        ++answers_[std::string(transport) + " " + v.Kind];
        if (v.Problem.empty())
            return;
        const std::string where = m.FullName() + " case " + std::to_string(index) + " (" + c.What + ") over " +
                                  transport + " with " + Printable(c.Array());
        if (v.Refused) {
            // Nobody listens: the process is on its way out (a sanitizer's report takes a while to
            // write), or it runs without its listeners.
            for (int i = 0; i < 150 && server_->Process->Running(); ++i)
                std::this_thread::sleep_for(100ms);
            if (server_->Process->Running()) {
                Fail(where + ":\n  " + v.Problem + " while the server process runs; server replaced");
                Replace();
                return;
            }
        }
        if (!ServerUp(where, m.FullName()))
            return;
        Fail(where + ":\n  " + v.Problem + " (" + std::to_string(ms) + " ms)\n  " + Again(m.FullName()));
        if (!v.TimedOut)
            return;
        if (!Probe()) {
            Replace();
            return;
        }
        if (std::string_view(transport).rfind("rest", 0) == 0)
            rest_->Abandon();
        if (++methodTimeouts_ >= kMaxTimeoutsPerMethod) {
            Fail(m.FullName() + ": its other cases left out after " + std::to_string(methodTimeouts_) +
                 " calls without an answer");
            methodEnded_ = true;
        }
    }

    Verdict Tcp(const Method& m, const std::string& json)
    {
        TcpAnswer a = tcp_->ExecuteText(m.FullName(), json);
        if (!a.Complete)
            return {a.Problem, "incomplete", a.TimedOut, a.Refused};
        bj::value v;
        if (!ParsesAsJson(a.Text, v) || !v.is_object())
            return {"the frame is not a JSON object: " + Cut(a.Text), "not JSON"};
        auto& o = v.get_object();
        if (auto* r = o.if_contains("result"); r && r->is_array())
            return {"", "result"};
        if (auto* e = o.if_contains("error"); e && e->is_string())
            return {"", "error"};
        return {"the frame has neither \"result\" nor \"error\": " + Cut(a.Text), "other"};
    }

    Verdict Judge(const RestAnswer& a)
    {
        if (!a.Complete)
            return {a.Problem, "incomplete", a.TimedOut, a.Refused};
        const std::string kind = std::to_string(a.Status);
        bj::value v;
        if (a.Status >= 500) {
            if (!ParsesAsJson(a.Body, v) || !v.is_object() || !v.as_object().if_contains("error") ||
                !v.at("error").is_string())
                return {"status " + kind + " without a JSON {\"error\":…} body: " + Cut(a.Body), kind};
        } else if (a.Status == 200 && a.ContentType.find("json") != std::string::npos && !ParsesAsJson(a.Body, v)) {
            return {"status 200 with a body that is not JSON: " + Cut(a.Body), kind};
        }
        return {"", kind};
    }

    Verdict Get(const Method& m, const Case& c)
    {
        return Judge(rest_->Call(Verb::Get, "/datasnap/rest/" + e2e::Encode(m.ModuleClass) + "/" + e2e::Encode(m.Name) +
                                                "/" + c.PathSegments()));
    }

    Verdict Post(const Method& m, const Case& c, const std::string& json)
    {
        // The quoted name calls the method itself, not its "update" form.
        const std::string target = "/datasnap/rest/" + e2e::Encode(m.ModuleClass) + "/%22" + e2e::Encode(m.Name) + "%22/";
        return Judge(rest_->Call(Verb::Post, target, c.PostBody(json)));
    }

    // After a time-out: does the server still answer a plain call on a new connection, over both
    // transports?
    bool Probe()
    {
        TcpSession probe(server_->TcpPort, kCallTimeout);
        TcpAnswer a = probe.Execute("TSMTeste.Eco", bj::array{"vivo"});
        if (!a.Complete || a.Text != R"({"result":["vivo"]})") {
            Fail("after that time-out the server no longer answers TSMTeste.Eco on a new TCP connection: " +
                 (a.Complete ? Cut(a.Text) : a.Problem) + "; server replaced");
            return false;
        }
        RestSession rest(server_->HttpPort, "web", "Senha", kCallTimeout);
        RestAnswer r = rest.Call(Verb::Get, "/datasnap/rest/TSMTeste/Eco/vivo/");
        if (!r.Complete || r.Status != 200) {
            Fail("after that time-out the server no longer answers TSMTeste.Eco on a new REST connection: " +
                 (r.Complete ? std::to_string(r.Status) + " " + Cut(r.Body) : r.Problem) + "; server replaced");
            return false;
        }
        rest.Close();
        return true;
    }

    std::string Again(const std::string& method) const
    {
        return "again: KORVANE_HOSTIL_SEED=" + std::to_string(seed_) + " KORVANE_HOSTIL_METODO=" + method +
               " e2e_hostil";
    }

    static constexpr int kMaxRestarts = 8;
    std::uint64_t seed_;
    Clock::time_point deadline_;
    bool outOfTime_ = false;
    int methodTimeouts_ = 0;
    std::unique_ptr<e2e::Servidor> server_;
    std::unique_ptr<TcpSession> tcp_;
    std::unique_ptr<RestSession> rest_;
    bool up_ = false;
    bool methodEnded_ = false;
    int restarts_ = 0;
    int sessions_ = 0, reconnections_ = 0;
    std::vector<std::string> failures_, deaths_;
    long cases_ = 0, calls_ = 0;
    std::map<std::string, long> answers_;
    std::map<std::string, long> slowest_;
};

// The lowest VmRSS seen over a short settle after the calls.
long SettledResidentKb(int pid)
{
    std::this_thread::sleep_for(1s);
    long low = korvane::test::RssKbDoProcesso(pid);
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(250ms);
        long kb = korvane::test::RssKbDoProcesso(pid);
        if (kb > 0 && (low < 0 || kb < low))
            low = kb;
    }
    return low;
}

// The methods shared out among `servers`, the method with the most cases first to the server with the
// fewest so far; each share in the registry's order.
std::vector<std::vector<std::size_t>> ShareOut(const std::vector<std::vector<Case>>& cases, std::size_t servers)
{
    std::vector<std::size_t> order(cases.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return cases[a].size() > cases[b].size(); });
    std::vector<std::vector<std::size_t>> shares(servers);
    std::vector<std::size_t> load(servers, 0);
    for (std::size_t i : order) {
        const auto least = std::min_element(load.begin(), load.end()) - load.begin();
        shares[least].push_back(i);
        load[least] += cases[i].size();
    }
    for (auto& share : shares)
        std::sort(share.begin(), share.end());
    return shares;
}

// One server's share: first the wrong argument counts of its methods, which also bring up the module
// instances and the connections, so that the memory measured next is the server's working level; then
// the hostile values, method after method.
struct ServerShare {
    Tally Result;
    long RssBeforeKb = -1, RssAfterKb = -1; // -1: not compared (the server was replaced)

    void Run(HostileRun& run, const std::vector<Method>& methods, const std::vector<std::vector<Case>>& cases,
             const std::vector<std::size_t>& share)
    {
        std::size_t total = 0, ran = 0;
        for (std::size_t i : share) {
            total += cases[i].size();
            run.BeginMethod();
            for (std::size_t k = 0; k < CountCasesOf(methods[i]); ++k)
                ran += run.RunCase(methods[i], k, cases[i][k]);
            run.ServerUp(methods[i].FullName() + " (argument counts)", methods[i].FullName());
        }
        std::this_thread::sleep_for(500ms);
        const int restartsBefore = run.Restarts();
        const long rssBefore = run.Up() ? korvane::test::RssKbDoProcesso(run.Pid()) : -1;
        for (std::size_t i : share) {
            run.BeginMethod();
            std::size_t left = 0;
            for (std::size_t k = CountCasesOf(methods[i]); k < cases[i].size(); ++k) {
                const bool done = run.RunCase(methods[i], k, cases[i][k]);
                ran += done;
                left += !done;
            }
            if (left)
                run.Fail(methods[i].FullName() + ": " + std::to_string(left) + " of its " +
                         std::to_string(cases[i].size()) + " cases left out");
            run.ServerUp(methods[i].FullName(), methods[i].FullName());
        }
        run.Finish();
        // The memory is compared only when one process served the whole share.
        if (run.Up() && run.Restarts() == restartsBefore && rssBefore > 0) {
            RssBeforeKb = rssBefore;
            RssAfterKb = SettledResidentKb(run.Pid());
        }
        Result = run.Result();
        Result.LeftOut = static_cast<long>(total - ran);
    }
};

TEST(Hostil, EveryPublishedMethodAnswersHostileArguments)
{
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::seconds(EnvNumber("KORVANE_HOSTIL_PRAZO", 1200));
    const std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("KORVANE_HOSTIL_SEED", 1));
    const long processors = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
    const std::size_t servers =
        static_cast<std::size_t>(std::max(1L, EnvNumber("KORVANE_HOSTIL_SERVIDORES", std::min(8L, processors))));
    std::set<std::string> only;
    if (const char* v = std::getenv("KORVANE_HOSTIL_METODO")) {
        std::string list = v;
        for (std::size_t p = 0; p <= list.size();) {
            std::size_t e = std::min(list.find(',', p), list.size());
            if (e > p)
                only.insert(list.substr(p, e - p));
            p = e + 1;
        }
    }

    // A sanitizer build keeps freed memory in quarantine (256 MB by default), which would hide the
    // level the server comes back to; the servers started here keep 16 MB of it.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    if (asan.find("quarantine_size_mb") == std::string::npos)
        ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=16").c_str(), 1);

    e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
    e2e::ResetProviderTables(); // what the test module's provider serves
    std::vector<std::unique_ptr<HostileRun>> runs;
    runs.push_back(std::make_unique<HostileRun>(seed, deadline));
    HostileRun& first = *runs[0];
    ASSERT_TRUE(first.Up()) << first.Result().Failures.at(0);

    TcpAnswer reg = first.Tcp().Execute("TSMTeste.Registro", {});
    ASSERT_TRUE(reg.Complete) << reg.Problem;
    bj::value registro = bj::parse(reg.Text);
    ASSERT_TRUE(registro.as_object().contains("result")) << Cut(reg.Text);
    std::vector<Method> methods;
    std::map<std::string, std::string> providerOf; // module class -> one of its providers
    for (Method& m : ReadRegistry(registro.at("result").at(0))) {
        // The test module's own methods sleep, fail and build large texts on purpose; its provider
        // calls are the only ones that reach a provider.
        const bool providerCall = m.Name.rfind("AS_", 0) == 0;
        if (m.ModuleClass == "TSMTeste" && !providerCall)
            continue;
        if (!only.empty() && !only.count(m.FullName()) && !only.count(m.ModuleClass))
            continue;
        if (providerCall) {
            if (!providerOf.count(m.ModuleClass)) {
                TcpAnswer names = first.Tcp().Execute(m.ModuleClass + ".AS_GetProviderNames", {});
                bj::value v;
                providerOf[m.ModuleClass] = names.Complete && ParsesAsJson(names.Text, v) && v.is_object() &&
                                                    v.as_object().contains("result") &&
                                                    !v.at("result").at(0).as_array().empty()
                                                ? std::string(v.at("result").at(0).at(0).as_string())
                                                : "";
            }
            m.Provider = providerOf[m.ModuleClass];
        }
        methods.push_back(std::move(m));
    }
    ASSERT_FALSE(methods.empty()) << "no published method matches KORVANE_HOSTIL_METODO";

    std::vector<std::vector<Case>> cases;
    std::size_t total = 0;
    for (const Method& m : methods) {
        cases.push_back(CasesOf(m, seed));
        total += cases.back().size();
    }
    const auto shares = ShareOut(cases, std::min(servers, methods.size()));
    std::cout << "hostil: seed " << seed << ", " << methods.size() << " methods, " << total << " cases, on "
              << shares.size() << " servers at once" << std::endl;
    if (std::getenv("KORVANE_HOSTIL_PLANO")) {
        for (std::size_t w = 0; w < shares.size(); ++w) {
            std::cout << "server " << w << ":";
            for (std::size_t i : shares[w])
                std::cout << " " << methods[i].FullName() << "(" << cases[i].size() << ")";
            std::cout << "\n";
        }
        std::cout << std::flush;
    }

    // The other servers start together, each in the thread that runs its share.
    std::vector<ServerShare> results(shares.size());
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < shares.size(); ++w)
        threads.emplace_back([&, w] {
            HostileRun run(seed, deadline);
            results[w].Run(run, methods, cases, shares[w]);
        });
    results[0].Run(first, methods, cases, shares[0]);
    for (auto& t : threads)
        t.join();

    Tally all;
    for (const ServerShare& r : results)
        all.Add(r.Result);
    std::cout << "hostil: " << all.Cases << " of " << total << " cases run, " << all.Calls << " calls;";
    for (auto& [k, n] : all.Answers)
        std::cout << " " << k << ": " << n << ";";
    std::cout << "\nhostil: slowest answer:";
    for (auto& [k, ms] : all.Slowest)
        std::cout << " " << k << " " << ms << " ms;";
    std::cout << " server restarts " << all.Restarts << ", REST sessions opened " << all.Sessions
              << ", reconnections " << all.Reconnections << "\nhostil: resident memory after the first calls / at the end:";
    for (const ServerShare& r : results)
        if (r.RssBeforeKb > 0)
            std::cout << " " << r.RssBeforeKb / 1024 << "/" << r.RssAfterKb / 1024 << " MB;";
        else
            std::cout << " not compared (the server was replaced);";
    std::cout << " " << std::chrono::duration<double>(Clock::now() - started).count() << " s in all" << std::endl;

    const std::size_t shown = 40;
    for (std::size_t i = 0; i < all.Failures.size() && i < shown; ++i)
        ADD_FAILURE() << all.Failures[i];
    if (all.Failures.size() > shown)
        ADD_FAILURE() << all.Failures.size() - shown << " more failures not shown";
    EXPECT_EQ(all.LeftOut, 0) << "cases left out";
    EXPECT_EQ(static_cast<std::size_t>(all.Cases), total);

    for (const ServerShare& r : results) {
        if (r.RssBeforeKb <= 0)
            continue;
        ASSERT_GT(r.RssAfterKb, 0);
        const long allowed =
            std::max(r.RssBeforeKb + kMemoryMarginKb, static_cast<long>(r.RssBeforeKb * kMemoryFactor));
        EXPECT_LE(r.RssAfterKb, allowed) << "resident memory grew from " << r.RssBeforeKb << " kB to "
                                         << r.RssAfterKb << " kB (allowed " << allowed << " kB)";
    }
}

} // namespace
} // namespace hostil
