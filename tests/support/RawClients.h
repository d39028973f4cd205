#pragma once
// Clients for the transport tests that must never hang: every read has a deadline, and the bytes can
// be sent in pieces, slowly or not at all, as a faulty network or a hostile client would.
#include <boost/json/value.hpp>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// A plain TCP socket on 127.0.0.1.
class RawSocket {
public:
    explicit RawSocket(int port); // raises when the connection cannot be opened
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool Send(std::string_view bytes);
    // Reads exactly n bytes before the deadline; false on time-out or end of stream.
    bool ReadExactly(std::string& out, std::size_t n, std::chrono::steady_clock::time_point deadline);
    // Appends what is there to read (waiting for something until the deadline); false on time-out or
    // end of stream.
    bool ReadSome(std::string& out, std::chrono::steady_clock::time_point deadline);
    // Everything until the peer closes or the time-out passes (what arrived).
    std::string ReadUntilClosed(std::chrono::milliseconds timeout);
    // True when the peer closed the connection within the time-out.
    bool ClosedByPeer(std::chrono::milliseconds timeout);
    int Fd() const { return fd_; }
    std::size_t Received() const { return received_; }

private:
    int fd_ = -1;
    std::size_t received_ = 0;
};

// The framed TCP transport over a RawSocket.
class RawTcp {
public:
    explicit RawTcp(int port) : socket_(port) {}
    // Sends one message and reads its answer; nothing when the answer is not whole in time.
    std::optional<boost::json::value> Exchange(const boost::json::value& message, std::chrono::milliseconds timeout);
    std::optional<boost::json::value> Read(std::chrono::milliseconds timeout);
    // One frame's text as it came, unparsed; nothing when it is not whole in time.
    std::optional<std::string> ReadFrame(std::chrono::milliseconds timeout);
    bool Send(const boost::json::value& message);
    std::size_t LastReceived() const { return last_; }
    RawSocket& Socket() { return socket_; }

private:
    RawSocket socket_;
    std::size_t last_ = 0;
};

boost::json::value ConnectMessage(const std::map<std::string, std::string>& properties);
boost::json::value ExecuteMessage(const std::string& classMethod, const boost::json::array& inputs);

// An HTTP/1.1 connection kept alive for many requests; it keeps the dssession the server hands out
// and sends it back.
class KeepAliveHttp {
public:
    KeepAliveHttp(int port, std::string authorization) : socket_(port), authorization_(std::move(authorization)) {}
    // Status and body of one GET; status 0 when no whole answer came in time.
    int Get(const std::string& target, std::string& body, std::chrono::milliseconds timeout);

private:
    RawSocket socket_;
    std::string authorization_;
    std::string session_;
    std::string pending_; // bytes read past the previous answer
};

// One HTTP/1.1 exchange with a deadline: status and body; status 0 when no whole answer came.
struct RawHttpReply {
    int Status = 0;
    std::string Head;
    std::string Body;
};
RawHttpReply HttpExchange(int port, const std::string& method, const std::string& target,
                          const std::map<std::string, std::string>& headers, const std::string& body,
                          std::chrono::milliseconds timeout);

} // namespace e2e
