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
// The wrong argument counts of every method always run; the budget covers them and the hostile values
// after them, shared equally by the methods, so the run stays bounded as modules are added.
//
// Settings (environment):
//   KORVANE_HOSTIL_SEED      the seed of the random mix and of the order of the cases (default 1)
//   KORVANE_HOSTIL_SEGUNDOS  the time budget of the calls (default 60)
//   KORVANE_HOSTIL_CASOS     the most cases run per method (default 48)
//   KORVANE_HOSTIL_METODO    only these methods or classes, separated by commas
//                            ("TSMEvento.Seccionamento_Id,TSMEvento.UFSetText", "TSMEvento")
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
#include <thread>

namespace bj = boost::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace hostil {
namespace {

constexpr Millis kCallTimeout = 5s;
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

class HostileRun {
public:
    explicit HostileRun(std::uint64_t seed) : seed_(seed) { Start(); }

    bool Up() const { return up_; }
    int Pid() const { return server_->Process->Pid(); }
    int Restarts() const { return restarts_; }
    TcpSession& Tcp() { return *tcp_; }

    // A method's cases begin: a server that ended in the last one has been replaced.
    void BeginMethod() { methodEnded_ = false; }

    void RunCase(const Method& m, std::size_t index, const Case& c)
    {
        if (!up_ || methodEnded_)
            return;
        const bj::array inputs = c.Array();
        ++cases_;
        Check(m, index, c, "tcp", inputs, [&] { return Tcp(m, inputs); });
        Check(m, index, c, "rest GET", inputs, [&] { return Get(m, inputs); });
        Check(m, index, c, "rest POST", inputs, [&] { return Post(m, inputs); });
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

    // The failures, those that brought the server down first.
    std::vector<std::string> Failures() const
    {
        std::vector<std::string> all = deaths_;
        all.insert(all.end(), failures_.begin(), failures_.end());
        return all;
    }

    void Finish()
    {
        if (!up_)
            return;
        tcp_->Close();
        rest_->Close();
    }

    void Summary(std::ostream& out) const
    {
        out << "hostil: " << cases_ << " cases, " << calls_ << " calls;";
        for (auto& [k, n] : answers_)
            out << " " << k << ": " << n << ";";
        out << "\nhostil: slowest answer:";
        for (auto& [k, ms] : slowest_)
            out << " " << k << " " << ms << " ms;";
        out << " server restarts " << restarts_ << ", REST sessions opened " << sessions_ << ", reconnections "
            << reconnections_ << "\n";
    }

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

    template <class Call>
    void Check(const Method& m, std::size_t index, const Case& c, const char* transport, const bj::array& inputs,
               Call call)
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
                                  transport + " with " + Printable(inputs);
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
        Fail(where + ":\n  " + v.Problem + "\n  " + Again(m.FullName()));
        if (v.TimedOut && !Probe())
            Replace();
    }

    Verdict Tcp(const Method& m, const bj::array& inputs)
    {
        TcpAnswer a = tcp_->Execute(m.FullName(), inputs);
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

    Verdict Get(const Method& m, const bj::array& inputs)
    {
        std::string target = "/datasnap/rest/" + e2e::Encode(m.ModuleClass) + "/" + e2e::Encode(m.Name) + "/";
        for (const bj::value& v : inputs)
            target += e2e::Encode(PathText(v)) + "/";
        return Judge(rest_->Call(Verb::Get, target));
    }

    Verdict Post(const Method& m, const bj::array& inputs)
    {
        // The quoted name calls the method itself, not its "update" form.
        const std::string target = "/datasnap/rest/" + e2e::Encode(m.ModuleClass) + "/%22" + e2e::Encode(m.Name) + "%22/";
        std::string body;
        if (inputs.size() == 1)
            body = bj::serialize(inputs[0]);
        else if (!inputs.empty())
            body = bj::serialize(bj::object{{"_parameters", inputs}});
        return Judge(rest_->Call(Verb::Post, target, body));
    }

    // After a time-out: does the server still answer a plain call on a new connection?
    bool Probe()
    {
        TcpSession probe(server_->TcpPort, kCallTimeout);
        TcpAnswer a = probe.Execute("TSMTeste.Eco", bj::array{"vivo"});
        if (a.Complete && a.Text == R"({"result":["vivo"]})")
            return true;
        Fail("after that time-out the server no longer answers TSMTeste.Eco on a new TCP connection: " +
             (a.Complete ? Cut(a.Text) : a.Problem) + "; server replaced");
        return false;
    }

    void Fail(std::string what) { failures_.push_back(std::move(what)); }

    std::string Again(const std::string& method) const
    {
        return "again: KORVANE_HOSTIL_SEED=" + std::to_string(seed_) + " KORVANE_HOSTIL_METODO=" + method +
               " e2e_hostil";
    }

    static constexpr int kMaxRestarts = 8;
    std::uint64_t seed_;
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

TEST(Hostil, EveryPublishedMethodAnswersHostileArguments)
{
    const auto started = Clock::now();
    const std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("KORVANE_HOSTIL_SEED", 1));
    const auto budget = std::chrono::seconds(EnvNumber("KORVANE_HOSTIL_SEGUNDOS", 60));
    const std::size_t cap = static_cast<std::size_t>(std::max(1L, EnvNumber("KORVANE_HOSTIL_CASOS", 48)));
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
    // level the server comes back to; the server started here keeps 16 MB of it.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    if (asan.find("quarantine_size_mb") == std::string::npos)
        ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=16").c_str(), 1);

    e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
    e2e::ResetProviderTables(); // what the test module's provider serves
    HostileRun run(seed);
    ASSERT_TRUE(run.Up()) << run.Failures().at(0);

    TcpAnswer reg = run.Tcp().Execute("TSMTeste.Registro", {});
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
                TcpAnswer names = run.Tcp().Execute(m.ModuleClass + ".AS_GetProviderNames", {});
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
    std::cout << "hostil: seed " << seed << ", " << methods.size() << " methods, at most " << cap
              << " cases each, budget " << budget.count() << " s\n";

    std::vector<std::vector<Case>> cases;
    for (const Method& m : methods)
        cases.push_back(CasesOf(m, seed));

    // First the wrong argument counts of every method: they also bring up the module instances and
    // the connections, so the memory measured next is the server's working level.
    const auto deadline = Clock::now() + budget;
    for (std::size_t i = 0; i < methods.size() && run.Up(); ++i) {
        run.BeginMethod();
        for (std::size_t k = 0; k < CountCasesOf(methods[i]); ++k)
            run.RunCase(methods[i], k, cases[i][k]);
        run.ServerUp(methods[i].FullName() + " (argument counts)", methods[i].FullName());
    }
    std::this_thread::sleep_for(500ms);
    const int restartsBefore = run.Restarts();
    const long rssBefore = run.Up() ? korvane::test::RssKbDoProcesso(run.Pid()) : -1;

    // Then the hostile values, each method in an equal share of the time left, in the seed's order.
    std::size_t ran = 0, skipped = 0;
    for (std::size_t i = 0; i < methods.size() && run.Up(); ++i) {
        run.BeginMethod();
        const auto share = (deadline - Clock::now()) / static_cast<long>(methods.size() - i);
        const auto until = Clock::now() + std::max<Clock::duration>(share, Clock::duration::zero());
        const std::size_t end = std::min(cap, cases[i].size());
        std::size_t k = CountCasesOf(methods[i]);
        for (; k < end && run.Up(); ++k) {
            if (k > CountCasesOf(methods[i]) && Clock::now() > until)
                break;
            run.RunCase(methods[i], k, cases[i][k]);
            ++ran;
        }
        skipped += end - std::min(k, end);
        run.ServerUp(methods[i].FullName(), methods[i].FullName());
    }
    run.Finish();
    // The memory is compared only when one process served the whole run.
    const bool sameProcess = run.Up() && run.Restarts() == restartsBefore && rssBefore > 0;
    const long rssAfter = sameProcess ? SettledResidentKb(run.Pid()) : -1;

    run.Summary(std::cout);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::cout << "hostil: " << ran << " hostile cases run, " << skipped << " left out for the time budget; ";
    if (sameProcess)
        std::cout << "resident memory " << rssBefore / 1024 << " MB after the first calls, " << rssAfter / 1024
                  << " MB at the end; ";
    else
        std::cout << "resident memory not compared (the server was replaced); ";
    std::cout << seconds << " s in all\n";

    const std::vector<std::string> failures = run.Failures();
    const std::size_t shown = 40;
    for (std::size_t i = 0; i < failures.size() && i < shown; ++i)
        ADD_FAILURE() << failures[i];
    if (failures.size() > shown)
        ADD_FAILURE() << failures.size() - shown << " more failures not shown";

    if (sameProcess) {
        ASSERT_GT(rssAfter, 0);
        const long allowed = std::max(rssBefore + kMemoryMarginKb, static_cast<long>(rssBefore * kMemoryFactor));
        EXPECT_LE(rssAfter, allowed) << "resident memory grew from " << rssBefore << " kB to " << rssAfter
                                     << " kB (allowed " << allowed << " kB)";
    }
}

} // namespace
} // namespace hostil
