// Sessions and their manager: names, properties, module instances, listeners, expiry, serial calls.
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Session.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

namespace {

using rpc::TDSSessionEventType;

// Each session name is three dot-separated numbers from 1 to 999999, with no leading zero. The
// local pointer is dropped on each pass, yet Count reaches 2000, so the manager itself keeps a
// registered session alive.
TEST(RpcSession, NamesAreThreeGroupsAndUnique)
{
    rpc::TDSSessionManager m;
    const std::regex form(R"(([1-9][0-9]{0,5})\.([1-9][0-9]{0,5})\.([1-9][0-9]{0,5}))");
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        auto s = m.CreateSession(rpc::ProtocolTcp);
        ASSERT_TRUE(std::regex_match(s->Name(), form)) << s->Name();
        names.insert(s->Name());
    }
    EXPECT_EQ(names.size(), 2000u);
    EXPECT_EQ(m.Count(), 2000u);
}

// Property names are matched without regard to case in writes, reads, presence checks and
// removals.
TEST(RpcSession, PropertiesByNameWithoutCase)
{
    rpc::TDSSessionManager m;
    auto s = m.CreateSession(rpc::ProtocolTcp);
    s->PutData("DSEstacao", "CAIXA-01");
    EXPECT_EQ(s->GetData("dsestacao"), "CAIXA-01");
    EXPECT_TRUE(s->HasData("DSESTACAO"));
    s->PutData("dsEstacao", "CAIXA-02");
    EXPECT_EQ(s->GetData("DSEstacao"), "CAIXA-02");
    // A second PutData under another spelling replaced the first value. Keying by the exact
    // spelling would leave two entries here.
    EXPECT_EQ(s->Data().size(), 1u);
    // A property that was never set reads as an empty string, so GetData cannot tell missing from
    // empty; HasData can.
    EXPECT_EQ(s->GetData("DSIp"), "");
    s->RemoveData("DSESTACAO");
    EXPECT_FALSE(s->HasData("DSEstacao"));
}

// Writes a log line when built and when destroyed, with the session name current at that moment.
// The log therefore shows both the order of events and the session context each one ran in.
struct Module {
    explicit Module(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name))
    {
        log_.push_back("create " + name_ + " in " + rpc::CurrentSessionName());
    }
    ~Module() { log_.push_back("destroy " + name_ + " in " + rpc::CurrentSessionName()); }
    // Held by reference, so the log must outlive every Module, including those a session still
    // owns.
    std::vector<std::string>& log_;
    std::string name_;
};

// Follows one session through create, first use of two modules, and close. The close must happen
// inside the test body, because log is declared after the manager and is destroyed before it.
TEST(RpcSession, ModulesOnFirstUseDestroyedNewestFirstBeforeTheListeners)
{
    rpc::TDSSessionManager m;
    std::vector<std::string> log;
    // Registered before CreateSession, otherwise the "created" line would be missing from the log.
    m.AddSessionEvent([&](const rpc::TDSSession& s, TDSSessionEventType ev) {
        log.push_back(std::string(ev == TDSSessionEventType::SessionCreate ? "created " : "closed ") + s.Name());
    });
    auto s = m.CreateSession(rpc::ProtocolTcp);
    const std::string n = s->Name();
    // Only the addresses of these variables serve as module keys. Both hold 0 and still name two
    // different modules.
    int keyA = 0, keyB = 0;
    // Returns a factory, so nothing is built until ModuleInstance calls it. The shared_ptr to void
    // still remembers how to destroy a Module, so the destructor line is logged.
    auto make = [&](const char* name) {
        return [&log, name] { return std::shared_ptr<void>(std::make_shared<Module>(log, name)); };
    };
    {
        // Makes this session current while the modules are built; their "create" lines take the
        // name from here.
        rpc::ScopedCallSession scope(s.get(), n);
        auto a1 = s->ModuleInstance(&keyA, make("A"));
        auto a2 = s->ModuleInstance(&keyA, make("A"));
        // The second request with the same key returns the stored instance, and the log holds a
        // single "create A".
        EXPECT_EQ(a1, a2);
        s->ModuleInstance(&keyB, make("B"));
    }
    // The scope above has ended, yet the "destroy" lines must carry the session name, so closing
    // has to make the session current by itself.
    EXPECT_TRUE(m.CloseSession(n));
    // The name is already gone from the manager, so a repeated close reports false and logs
    // nothing more.
    EXPECT_FALSE(m.CloseSession(n));
    EXPECT_TRUE(s->Closed());
    EXPECT_EQ(m.Find(n), nullptr);
    // Modules go in reverse order of creation, B before A, and the close listener runs after both.
    const std::vector<std::string> expected = {"created " + n,      "create A in " + n,  "create B in " + n,
                                               "destroy B in " + n, "destroy A in " + n, "closed " + n};
    EXPECT_EQ(log, expected);
}

// NewSession builds a session that the manager neither finds nor counts. Register makes it visible
// and is the point where the create event fires.
TEST(RpcSession, UnregisteredSessionIsInvisibleAndFreesItsName)
{
    rpc::TDSSessionManager m;
    int created = 0;
    m.AddSessionEvent([&](const rpc::TDSSession&, TDSSessionEventType ev) {
        if (ev == TDSSessionEventType::SessionCreate)
            ++created;
    });
    auto s = m.NewSession(rpc::ProtocolHttp);
    EXPECT_EQ(m.Find(s->Name()), nullptr);
    EXPECT_EQ(m.Count(), 0u);
    m.Register(s);
    EXPECT_EQ(m.Find(s->Name()), s);
    EXPECT_EQ(created, 1);
    { auto dropped = m.NewSession(rpc::ProtocolHttp); }
    // The session dropped in the block above was never registered, so no create event was sent for
    // it.
    EXPECT_EQ(created, 1);
}

TEST(RpcSession, HttpSessionsExpireWhenIdleTcpSessionsDoNot)
{
    rpc::TDSSessionManager m;
    // The default is in milliseconds: 1200000 / 60000 = 20 minutes.
    EXPECT_EQ(m.SessionTimeout(), 1200000);
    m.SetSessionTimeout(60);
    auto web = m.CreateSession(rpc::ProtocolHttp);
    auto pos = m.CreateSession(rpc::ProtocolTcp);
    EXPECT_GT(m.ExpiresIn(*web), 0);
    EXPECT_LE(m.ExpiresIn(*web), 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    // The wait is twice the 60 ms limit. The remaining time stops at 0 and does not go negative.
    EXPECT_EQ(m.ExpiresIn(*web), 0);
    // Both sessions were idle equally long; only the HTTP one is counted and closed.
    EXPECT_EQ(m.CloseExpired(), 1u);
    EXPECT_TRUE(web->Closed());
    EXPECT_FALSE(pos->Closed());

    auto web2 = m.CreateSession(rpc::ProtocolHttp);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(m.Find(web2->Name()), nullptr); // found expired: closed on the spot
    EXPECT_TRUE(web2->Closed());

    m.SetSessionTimeout(0); // never
    auto web3 = m.CreateSession(rpc::ProtocolHttp);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // With a timeout of 0 an idle HTTP session is left alone, and the TCP session still open is
    // not counted either.
    EXPECT_EQ(m.CloseExpired(), 0u);
}

// Twenty jobs go to each of two sessions over a pool of eight threads, so any limit on overlap
// comes from Serialize and not from a lack of threads.
TEST(RpcSession, JobsOfOneSessionRunOneAtATimeInOrder)
{
    rpc::TDSSessionManager m;
    boost::asio::thread_pool pool(8);
    auto post = [&pool](rpc::TDSSession::Job j) { boost::asio::post(pool, std::move(j)); };
    auto a = m.CreateSession(rpc::ProtocolTcp);
    auto b = m.CreateSession(rpc::ProtocolTcp);

    std::atomic<int> runningA{0}, peakA{0}, runningAll{0}, peakAll{0};
    std::mutex orderMutex;
    std::vector<int> order;
    // Raises peak to now unless it is already as high. A failed exchange reloads p: with now = 2
    // and p = 1, if another thread has just stored 2, p becomes 2 and the loop ends.
    auto bump = [](std::atomic<int>& running, std::atomic<int>& peak) {
        int now = ++running;
        int p = peak.load();
        while (now > p && !peak.compare_exchange_weak(p, now)) {
        }
    };
    for (int i = 0; i < 20; ++i) {
        a->Serialize(
            [&, i] {
                bump(runningA, peakA);
                bump(runningAll, peakAll);
                // Keeps each job running long enough for the jobs of the two sessions to overlap.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                {
                    std::lock_guard lock(orderMutex);
                    order.push_back(i);
                }
                --runningAll;
                --runningA;
            },
            post);
        b->Serialize(
            [&] {
                bump(runningAll, peakAll);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --runningAll;
            },
            post);
    }
    // Waits for all posted work, including jobs posted from the pool itself, so order can be read
    // below without its mutex.
    pool.join();
    EXPECT_EQ(peakA.load(), 1);
    EXPECT_EQ(peakAll.load(), 2); // the two sessions ran side by side
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
}

// A close that arrives while a call is running takes effect at once for lookups, but the close
// listener must wait until the call has ended.
TEST(RpcSession, CloseDuringACallWaitsForItBeforeTearingDown)
{
    rpc::TDSSessionManager m;
    std::vector<std::string> log;
    std::mutex logMutex;
    m.AddSessionEvent([&](const rpc::TDSSession&, TDSSessionEventType ev) {
        if (ev == TDSSessionEventType::SessionClose) {
            std::lock_guard lock(logMutex);
            log.push_back("listener");
        }
    });
    boost::asio::thread_pool pool(2);
    auto post = [&pool](rpc::TDSSession::Job j) { boost::asio::post(pool, std::move(j)); };
    auto s = m.CreateSession(rpc::ProtocolTcp);
    // The job sets started and then spins until release, which lets the test place the close
    // exactly inside the call.
    std::atomic<bool> started{false}, release{false};
    s->Serialize(
        [&] {
            started = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::lock_guard lock(logMutex);
            log.push_back("call ends");
        },
        post);
    // Without this wait the close could come before the job runs and would not test a busy
    // session.
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(m.CloseSession(s->Name()));
    EXPECT_TRUE(s->Closed());
    EXPECT_EQ(m.Find(s->Name()), nullptr);
    {
        std::lock_guard lock(logMutex);
        // The job is still held, so neither the end of the call nor the listener may have been
        // logged yet.
        EXPECT_TRUE(log.empty());
    }
    release = true;
    pool.join();
    const std::vector<std::string> expected = {"call ends", "listener"};
    EXPECT_EQ(log, expected);
}

} // namespace

// Each scope replaces the current session and name, and its end restores what was there before.
// Outside any scope these are null and an empty name.
TEST(RpcSession, CallScopesOfBothFormsNestAndRestore)
{
    rpc::TDSSessionManager m;
    auto s = m.CreateSession(rpc::ProtocolHttp);
    EXPECT_EQ(rpc::CurrentSession(), nullptr);
    EXPECT_EQ(rpc::CurrentSessionName(), "");
    {
        rpc::ScopedCallSession outer(nullptr, "fora.da.chamada");
        {
            rpc::ScopedCallSession inner(*s); // the session's own name, not a copy
            EXPECT_EQ(rpc::CurrentSession(), s.get());
            // Compares addresses, not text, to show that this form refers to the session's own
            // string.
            EXPECT_EQ(&rpc::CurrentSessionName(), &s->Name());
            {
                // The temporary string is gone after this statement, so this form must hold the
                // text itself for the reads below.
                rpc::ScopedCallSession innermost(nullptr, std::string("outra"));
                EXPECT_EQ(rpc::CurrentSession(), nullptr);
                EXPECT_EQ(rpc::CurrentSessionName(), "outra");
            }
            EXPECT_EQ(rpc::CurrentSessionName(), s->Name());
        }
        EXPECT_EQ(rpc::CurrentSession(), nullptr);
        EXPECT_EQ(rpc::CurrentSessionName(), "fora.da.chamada");
    }
    EXPECT_EQ(rpc::CurrentSessionName(), "");
    m.CloseSession(s->Name());
}

TEST(RpcSession, SerializedJobsOfOneSessionNeverOverlapAndAllRun)
{
    // Eight threads hand one session jobs at once, half of them run on the caller when the session is
    // idle: the jobs must run one at a time, each once, and one caller's jobs in its order.
    rpc::TDSSessionManager m;
    auto s = m.CreateSession(rpc::ProtocolHttp);
    boost::asio::thread_pool pool(4);
    const rpc::TDSSession::Poster post = [&pool](rpc::TDSSession::Job job) { boost::asio::post(pool, std::move(job)); };
    constexpr int kThreads = 8, kJobs = 2000;
    std::atomic<int> inside{0}, overlaps{0}, ran{0};
    // One list for each calling thread, since order is promised among the jobs of one caller and
    // not between callers.
    std::vector<std::vector<int>> seen(kThreads);
    std::mutex seenMutex;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The last argument of Serialize is true for even t, which lets those threads run a
            // job themselves when the session is idle.
            for (int i = 0; i < kJobs; ++i)
                s->Serialize(
                    [&, t, i] {
                        // fetch_add returns the earlier value, so anything but 0 means another job
                        // was still inside.
                        if (inside.fetch_add(1) != 0) ++overlaps;
                        {
                            // Keeps the lists intact even if jobs did overlap, so such a failure
                            // shows in the counter and not as a data race.
                            std::lock_guard lock(seenMutex);
                            seen[static_cast<std::size_t>(t)].push_back(i);
                        }
                        ++ran;
                        inside.fetch_sub(1);
                    },
                    post, t % 2 == 0);
        });
    // The callers only hand jobs over. After they finish, the next loop waits until all 8 x 2000 =
    // 16000 jobs have run.
    for (auto& th : threads) th.join();
    while (ran.load() < kThreads * kJobs) std::this_thread::yield();
    pool.join();
    EXPECT_EQ(overlaps.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kJobs));
        EXPECT_TRUE(std::is_sorted(seen[static_cast<std::size_t>(t)].begin(), seen[static_cast<std::size_t>(t)].end()))
            << "thread " << t;
    }
    m.CloseSession(s->Name());
}
