#pragma once
// What both transports' listening loops share: the steady clock in nanoseconds (the time stamps the
// sweeps compare), a task repeated on a timer until the transport stops, one run after a pause, the
// refusal of a connection over the cap, and the listener's life cycle (start, accept with retry,
// sweep, stop). Not for the host.
#include "platform/rpc/NetworkContexts.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace rpc::detail {

inline std::int64_t SteadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs `fn` after `pause` on the timer, unless the transport is stopping by then.
template <class Fn>
void After(boost::asio::steady_timer& timer, std::chrono::milliseconds pause, const std::atomic<bool>& stopping, Fn fn)
{
    timer.expires_after(pause);
    timer.async_wait([&stopping, fn = std::move(fn)](const boost::system::error_code& ec) mutable {
        if (!ec && !stopping)
            fn();
    });
}

// Runs `fn` every `period` on the timer until the transport stops.
template <class Fn>
void Every(boost::asio::steady_timer& timer, std::chrono::milliseconds period, const std::atomic<bool>& stopping, Fn fn)
{
    After(timer, period, stopping, [&timer, period, &stopping, fn]() mutable {
        fn();
        Every(timer, period, stopping, std::move(fn));
    });
}

// A connection over the transport's cap: the answer that says why, written without waiting, and the
// connection closed.
inline void RefuseConnection(boost::asio::ip::tcp::socket& socket, std::string_view answer)
{
    boost::system::error_code ec;
    socket.non_blocking(true, ec);
    socket.write_some(boost::asio::buffer(answer.data(), answer.size()), ec);
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

class InflightCounter;

// What a transport does for its listener, with its own connections.
class ListenerOwner {
public:
    // Connections open now, compared with the cap.
    virtual std::size_t OpenConnections() = 0;
    // An accepted connection under the cap, on the network context it belongs to from now on.
    virtual void Take(boost::asio::ip::tcp::socket socket, boost::asio::io_context& context) = 0;
    // Closes the connections over a time-out.
    virtual void Sweep() = 0;
    // As the stop begins, on the first context: closes the connections (and the transport's timers).
    virtual void CloseConnections() = 0;
    // Once the network threads have ended, before the contexts go.
    virtual void ConnectionsEnded() = 0;

protected:
    ~ListenerOwner() = default;
};

// The life cycle of a transport's listening port: its network contexts, the acceptor on the first of
// them, the accept loop (a connection over the cap refused with the transport's answer; a pause
// after the system refused an accept for want of descriptors or memory, instead of spinning), the
// sweep of late connections every kSweepPeriod, and the stop. The transport calls Start and Stop
// under its own life lock.
class Listener {
public:
    struct Settings {
        int Threads = 1;
        int MaxHelpers = 1;
        std::string Address;
        std::uint16_t Port = 0;
        const char* Kind = "";          // "HTTP", "TCP": named when the port cannot be opened
        std::size_t MaxConnections = 0; // the cap
        std::string Refusal;            // written to a connection over the cap before it is closed
    };

    explicit Listener(ListenerOwner& owner) : owner_(owner) {}

    // Starts the network contexts (NetworkContexts::StartListening, which raises when the port
    // cannot be opened), then accepts and sweeps until Stop.
    void Start(Settings settings);
    // Stops accepting and sweeping, has the owner close its connections on the first context, waits
    // for the jobs of `inflight` (calls in progress finish and post their answers), stops the network
    // threads, tells the owner, and destroys the network objects with what still waits on them.
    void Stop(InflightCounter& inflight);

    bool Stopping() const { return stopping_; }
    // The flag the transport's own timers stop on (After, Every).
    const std::atomic<bool>& StoppingFlag() const { return stopping_; }
    std::uint16_t BoundPort() const { return boundPort_; }
    NetworkContexts& Contexts() { return nets_; }
    // The first context, where the acceptor and the timers live; only while started.
    boost::asio::io_context& First() { return *io_; }

private:
    void Accept();
    void AcceptOn(boost::asio::io_context& context);

    ListenerOwner& owner_;
    Settings settings_;
    std::atomic<bool> stopping_{false};
    std::uint16_t boundPort_ = 0;
    NetworkContexts nets_;
    boost::asio::io_context* io_ = nullptr;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    std::unique_ptr<boost::asio::steady_timer> acceptRetry_; // the pause after the system refused an accept
    std::unique_ptr<boost::asio::steady_timer> sweep_;
};

} // namespace rpc::detail
