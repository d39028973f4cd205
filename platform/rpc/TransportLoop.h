#pragma once
// What both transports' listening loops share: the steady clock in nanoseconds (the time stamps the
// sweeps compare), a task repeated on a timer until the transport stops, one run after a pause, and
// the refusal of a connection over the cap. Not for the host.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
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

} // namespace rpc::detail
