#pragma once
// The network threads of a transport, which also run its calls.
//
// Each connection belongs to one of N network contexts, each run by a thread of its own. A call of
// an idle session runs on the thread that read it, and its answer is written from there: a call
// costs no hand-over between threads, the dearest part of a short call. While a call waits (on the
// database, an outside service) the other connections of its context would wait too, so a watcher
// notices a context whose every thread has been inside a call for a couple of milliseconds and lends
// it a helper thread, which serves the context until its calls are over. A slow call thus delays the
// others of its context by a few milliseconds at most; idle sessions take no thread. The watcher
// looks every millisecond while calls come, and sleeps once none has run for a while; the next call
// wakes it.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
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

class NetworkContexts {
public:
    NetworkContexts() = default;
    ~NetworkContexts();
    NetworkContexts(const NetworkContexts&) = delete;
    NetworkContexts& operator=(const NetworkContexts&) = delete;

    // Creates `contexts` contexts and starts their threads, the watcher and `helpers` helpers.
    void Start(int contexts, int helpers);
    // Starts `contexts` contexts (and a quarter as many helpers, at least 2) and opens a listening
    // socket on the first. On failure everything is undone and rtl::Exception "Não foi possível abrir a
    // porta <kind> <port>: <reason>" is raised.
    std::unique_ptr<boost::asio::ip::tcp::acceptor> StartListening(int contexts, const std::string& address,
                                                                   std::uint16_t port, const char* kind);
    // Stops the contexts and joins every thread; the contexts themselves stay until Reset.
    void Stop();
    // Destroys the contexts, and with them what still waits on them.
    void Reset();
    bool Empty() const { return contexts_.empty(); }

    boost::asio::io_context& First() { return contexts_.front()->io; }
    // The context of a new connection, in turn.
    boost::asio::io_context& Next();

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
    void Watch();
    void Help();
    void Run(NetworkContext& c);

    std::vector<std::unique_ptr<NetworkContext>> contexts_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_;

    std::mutex mutex_;
    std::condition_variable wake_;       // helpers
    std::condition_variable watchWake_;  // the watcher, asleep while no call runs
    std::vector<NetworkContext*> needHelp_;
    bool stopping_ = false;
    std::atomic<int> calls_{0};          // calls running on any context
    std::atomic<bool> watcherAsleep_{false};
};

} // namespace rpc::detail
