#include "tests/support/RawClients.h"

#include "platform/rpc/TcpTransport.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

using Clock = std::chrono::steady_clock;

namespace {

// Waits until the socket can be read or the deadline passes; false on time-out.
bool WaitReadable(int fd, Clock::time_point deadline)
{
    // The time left is worked out anew on each pass, so a signal that interrupts poll does not
    // lengthen the wait.
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A rest under one millisecond counts as zero, so a time-out of 0 gives false even when
        // bytes are already waiting.
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        // A hang-up or socket error also makes poll return above 0; the recv that follows then
        // tells the caller about it.
        return r > 0;
    }
}

} // namespace

RawSocket::RawSocket(int port)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd_);
        // The destructor does not run when a constructor throws, so the descriptor has to be
        // closed here.
        fd_ = -1;
        throw std::runtime_error("connect failed: " + std::to_string(errno));
    }
    // Without Nagle's algorithm, a small piece goes out at once instead of waiting for the
    // acknowledgement of the one before it.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RawSocket::~RawSocket()
{
    if (fd_ >= 0) ::close(fd_);
}

bool RawSocket::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test program. The kernel may take only part of the bytes, so the
        // loop goes on with the rest.
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawSocket::ReadExactly(std::string& out, std::size_t n, Clock::time_point deadline)
{
    // The buffer gets its full size first and is filled in place. After a false return it still
    // has n characters, of which only the first part was received.
    out.resize(n);
    std::size_t got = 0;
    while (got < n) {
        if (!WaitReadable(fd_, deadline)) return false;
        ssize_t k = ::recv(fd_, out.data() + got, n - got, 0);
        if (k <= 0) return false;
        got += static_cast<std::size_t>(k);
        received_ += static_cast<std::size_t>(k);
    }
    return true;
}

bool RawSocket::ReadSome(std::string& out, Clock::time_point deadline)
{
    if (!WaitReadable(fd_, deadline)) return false;
    char buf[65536];
    ssize_t k = ::recv(fd_, buf, sizeof buf, 0);
    if (k <= 0) return false;
    out.append(buf, static_cast<std::size_t>(k));
    received_ += static_cast<std::size_t>(k);
    return true;
}

std::string RawSocket::ReadUntilClosed(std::chrono::milliseconds timeout)
{
    std::string all;
    auto deadline = Clock::now() + timeout;
    char buf[65536];
    for (;;) {
        // A time-out, a reset and an orderly close all return the text so far, so the caller
        // cannot tell them apart from the result.
        if (!WaitReadable(fd_, deadline)) return all;
        ssize_t k = ::recv(fd_, buf, sizeof buf, 0);
        if (k <= 0) return all;
        all.append(buf, static_cast<std::size_t>(k));
        received_ += static_cast<std::size_t>(k);
    }
}

// Bytes that arrive before the close are read and dropped, and they are not added to the received
// count.
bool RawSocket::ClosedByPeer(std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    char buf[4096];
    for (;;) {
        if (!WaitReadable(fd_, deadline)) return false;
        ssize_t k = ::recv(fd_, buf, sizeof buf, 0);
        if (k <= 0) return true; // end of stream or reset
    }
}

std::optional<std::string> RawTcp::ReadFrame(std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    // The count before the frame is kept so that the size of this answer alone can be worked out
    // below.
    std::size_t before = socket_.Received();
    std::string header;
    bool ok = socket_.ReadExactly(header, 4, deadline);
    std::string body;
    // Header and body share one deadline, so a slow header leaves less time for the body.
    if (ok) ok = socket_.ReadExactly(body, rpc::DecodeFrameLength(reinterpret_cast<const unsigned char*>(header.data())),
                                     deadline);
    // Set before the failure return, so that a frame cut short also reports its bytes: a whole
    // header and 10 bytes of body give 14.
    last_ = socket_.Received() - before;
    if (!ok) return std::nullopt;
    return body;
}

std::optional<boost::json::value> RawTcp::Read(std::chrono::milliseconds timeout)
{
    auto body = ReadFrame(timeout);
    if (!body) return std::nullopt;
    // Text that is not valid JSON makes parse throw; an empty optional stands only for a frame
    // that did not arrive whole.
    return boost::json::parse(*body);
}

bool RawTcp::Send(const boost::json::value& message)
{
    return socket_.Send(rpc::EncodeFrame(boost::json::serialize(message)));
}

std::optional<boost::json::value> RawTcp::Exchange(const boost::json::value& message, std::chrono::milliseconds timeout)
{
    if (!socket_.Send(rpc::EncodeFrame(boost::json::serialize(message)))) return std::nullopt;
    return Read(timeout);
}

boost::json::value ConnectMessage(const std::map<std::string, std::string>& properties)
{
    boost::json::object props;
    for (const auto& [k, v] : properties) props[k] = v;
    return boost::json::object{{"connect", props}};
}

// The method name becomes the key and its inputs the array below it, as in
// {"execute":{"A.B":[1,2]}}.
boost::json::value ExecuteMessage(const std::string& classMethod, const boost::json::array& inputs)
{
    return boost::json::object{{"execute", boost::json::object{{classMethod, inputs}}}};
}

int KeepAliveHttp::Get(const std::string& target, std::string& body, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::string req = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The credentials go out only until a session has been stored; from then on the session takes
    // their place.
    if (session_.empty()) req += "Authorization: " + authorization_ + "\r\n";
    else req += "Pragma: dssession=" + session_ + "\r\n";
    req += "\r\n";
    if (!socket_.Send(req)) return 0;
    // Bytes already read past the previous answer are the start of this one, so they must be
    // searched before the socket is read again.
    std::string head = std::move(pending_);
    pending_.clear();
    std::size_t end;
    while ((end = head.find("\r\n\r\n")) == std::string::npos)
        if (!socket_.ReadSome(head, deadline)) return 0;
    std::string rest = head.substr(end + 4);
    head.resize(end);
    std::size_t length = 0;
    for (std::size_t at = 0; at < head.size();) {
        std::size_t eol = head.find("\r\n", at);
        std::string line = head.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
        // The blank line was cut off with the body, so the last header has no line end and the
        // scan finishes at the end of head.
        at = eol == std::string::npos ? head.size() : eol + 2;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon), value = line.substr(colon + 1);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        // Without this header the length stays 0 and the body comes back empty.
        if (name == "content-length") length = std::stoul(value);
        // The value runs from character 10 to the first comma: "dssession=7.9,x=1" stores "7.9".
        // Without a comma the count is huge and substr stops at the end of the text.
        if (name == "pragma" && value.rfind("dssession=", 0) == 0) session_ = value.substr(10, value.find(',') - 10);
    }
    while (rest.size() < length)
        if (!socket_.ReadSome(rest, deadline)) return 0;
    body = rest.substr(0, length);
    pending_ = rest.substr(length);
    // In "HTTP/1.1 200 OK" the status starts at character 9, and 12 characters are the least that
    // hold all three digits.
    return head.size() >= 12 ? std::atoi(head.c_str() + 9) : 0;
}

RawHttpReply HttpExchange(int port, const std::string& method, const std::string& target,
                          const std::map<std::string, std::string>& headers, const std::string& body,
                          std::chrono::milliseconds timeout)
{
    RawHttpReply reply;
    RawSocket s(port);
    // Connection: close makes the peer's close mark the end of the answer, so the body is read
    // without looking at its length.
    std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [k, v] : headers) req += k + ": " + v + "\r\n";
    // A POST or PUT with no body still states a length of 0, so the server need not guess whether
    // one follows.
    if (!body.empty() || method == "POST" || method == "PUT") req += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    req += "\r\n" + body;
    if (!s.Send(req)) return reply;
    std::string all = s.ReadUntilClosed(timeout);
    auto end = all.find("\r\n\r\n");
    if (end == std::string::npos || all.size() < 12) return reply;
    reply.Head = all.substr(0, end);
    reply.Body = all.substr(end + 4);
    try {
        reply.Status = std::stoi(all.substr(9, 3));
    } catch (...) {
        reply.Status = 0;
    }
    return reply;
}

} // namespace e2e
