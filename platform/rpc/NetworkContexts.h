#pragma once
// The network threads of a transport, which also run its calls.
//
// Each connection belongs to one of N network contexts, each run by a thread of its own. A call of
// an idle session runs on the thread that read it, and its answer is written from there: a call
// costs no hand-over between threads, the dearest part of a short call. While a call waits (on the
// database, an outside service) the other connections of its context would wait too, so a watcher
// notices a context whose every thread has been inside a call for ten milliseconds and lends it a
// helper thread, which serves the context until its calls are over. A slow call thus delays the
// others of its context by some milliseconds at most; idle sessions take no thread.
//
// The helpers are elastic: a base number waits from the start, another is started whenever a context
// needs one and none is free (up to a cap, so that hundreds of calls waiting on outside services
// at once do not hold up the rest), and helpers above the base end after a while without work. The
// watcher looks every few milliseconds while calls run, and sleeps once none has run for a while;
// the next call wakes it.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rpc::detail {

struct NetworkContext {
    boost::asio::io_context io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
    std::atomic<int> threads{0};                // threads running the context now
    std::atomic<int> inCall{0};                 // calls running on it now
    std::atomic<std::int64_t> allBusySince{0};  // when every thread of it went into a call (ns); 0 when not
    std::atomic<int> helperPending{0};          // a helper is on its way to it
};

// Memory of large messages: glibc keeps the memory of large blocks for reuse (its threshold for
// mapping a block of its own rises with the blocks freed), so a few requests or answers of
// megabytes would leave the process that much bigger for good. The transports note each large
// request and answer; once the
// server falls idle the watcher hands the free memory back to the system (malloc_trim), which costs
// nothing while calls come.
void NoteLargeMessage(std::size_t bytes);

struct HelperLimits {
    int Base = 2;      // helpers waiting from the start
    int Max = 256;     // helpers at most
    std::chrono::milliseconds IdleEnd{10000}; // a helper above the base ends after this long without work
};

class NetworkContexts {
public:
    NetworkContexts() = default;
    ~NetworkContexts();
    NetworkContexts(const NetworkContexts&) = delete;
    NetworkContexts& operator=(const NetworkContexts&) = delete;

    // Creates `contexts` contexts and starts their threads, the watcher and the base helpers.
    void Start(int contexts, HelperLimits helpers);
    // Starts `contexts` contexts (with a base of a quarter as many helpers, at least 2, and at most
    // `maxHelpers`) and opens a listening socket on the first. On failure everything is undone and
    // rtl::Exception "Não foi possível abrir a porta <kind> <port>: <reason>" is raised.
    std::unique_ptr<boost::asio::ip::tcp::acceptor> StartListening(int contexts, int maxHelpers, const std::string& address,
                                                                   std::uint16_t port, const char* kind);
    // Stops the contexts and joins every thread; the contexts themselves stay until Reset.
    void Stop();
    // Destroys the contexts, and with them what still waits on them.
    void Reset();
    bool Empty() const { return contexts_.empty(); }

    boost::asio::io_context& First() { return contexts_.front()->io; }
    // The context of a new connection, in turn.
    boost::asio::io_context& Next();
    // Every context, for the transport's periodic sweeps.
    std::vector<boost::asio::io_context*> All();

    // The calling thread is inside a call of a connection of `io` for the scope's lifetime.
    class CallScope {
    public:
        CallScope(NetworkContexts& owner, boost::asio::io_context& io);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        NetworkContexts* owner_ = nullptr;
        NetworkContext* context_ = nullptr;
    };

private:
    struct Helper {
        std::thread thread;
        bool done = false;
    };

    void Watch();
    void Help(Helper* self);
    void Serve(NetworkContext& c);
    void Run(NetworkContext& c);
    void StartHelper(); // under mutex_
    std::vector<std::thread> TakeDoneHelpers(); // under mutex_

    std::vector<std::unique_ptr<NetworkContext>> contexts_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_; // context threads and the watcher

    mutable std::mutex mutex_;
    std::condition_variable wake_;       // helpers
    std::condition_variable watchWake_;  // the watcher, asleep while no call runs
    std::vector<NetworkContext*> needHelp_;
    std::list<Helper> helpers_;
    int helperCount_ = 0;                // helpers not yet ended
    int idleHelpers_ = 0;                // helpers waiting for a context to serve
    HelperLimits limits_;
    bool stopping_ = false;
    std::atomic<int> calls_{0};          // calls running on any context
    std::atomic<bool> watcherAsleep_{false};
};

} // namespace rpc::detail
