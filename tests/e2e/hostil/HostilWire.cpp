#include "tests/e2e/hostil/HostilWire.h"

#include "platform/rpc/TcpTransport.h"
#include "platform/rtl/Base64.h"
#include "tests/support/PdvClientes.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>

#include <optional>

namespace hostil {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// A time-out is not in this list, so a call the server may still be working on is never sent a
// second time. Beast reports a close between two HTTP messages as end_of_stream, where a plain
// read gives eof.
bool ConnectionGone(const beast::error_code& ec)
{
    return ec == asio::error::eof || ec == http::error::end_of_stream || ec == asio::error::connection_reset ||
           ec == asio::error::broken_pipe || ec == asio::error::connection_aborted ||
           ec == asio::error::not_connected;
}

std::string Describe(const beast::error_code& ec, Millis timeout)
{
    if (ec == beast::error::timeout)
        return "no answer within " + std::to_string(timeout.count()) + " ms";
    if (ConnectionGone(ec))
        return "connection closed by the server (" + ec.message() + ")";
    return ec.message();
}

// One connection to 127.0.0.1:port whose every operation ends by a deadline.
class TimedStream {
public:
    // Connects nothing yet; the first call of a session does.
    explicit TimedStream(int port) : port_(port) {}

    // Tells only that this side holds a stream. A close by the server shows up on the next read or
    // write, which is why callers need the retry.
    bool Open() const { return stream_.has_value(); }
    beast::tcp_stream& Stream() { return *stream_; }
    beast::flat_buffer& Buffer() { return buffer_; }

    // Starts from a fresh stream each time. On a failed connect the stream is dropped again, so
    // Open() stays false and the next call tries anew.
    beast::error_code Connect(Clock::time_point deadline)
    {
        Close();
        stream_.emplace(io_);
        // Bytes left from the previous connection must not be parsed as the start of an answer on
        // this one.
        buffer_.clear();
        stream_->expires_at(deadline);
        beast::error_code result;
        stream_->async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)),
                               [&](beast::error_code ec) { result = ec; });
        Run();
        if (result)
            Close();
        else
            stream_->socket().set_option(tcp::no_delay(true), result);
        return result;
    }

    // Runs an asynchronous operation (started by `start` with a completion handler) to its end.
    template <class Start>
    beast::error_code Do(Clock::time_point deadline, std::size_t& transferred, Start start)
    {
        // The deadline is an absolute time, so several operations given the same one share a
        // single time budget.
        stream_->expires_at(deadline);
        beast::error_code result;
        transferred = 0;
        // The handler writes to locals by reference; they are still alive because Run() returns
        // only after the handler has finished.
        start([&](beast::error_code ec, std::size_t n) {
            result = ec;
            transferred = n;
        });
        Run();
        return result;
    }

    // Does nothing when no stream is open, so it may be called repeatedly. Errors of shutdown and
    // close are dropped, since the peer may have closed first.
    void Close()
    {
        if (!stream_)
            return;
        beast::error_code ec;
        stream_->socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_->socket().close(ec);
        stream_.reset();
        Run(); // lets cancelled handlers finish
    }

private:
    void Run()
    {
        // A context whose run() has ended counts as stopped, and another run() would return at
        // once without this restart.
        io_.restart();
        io_.run();
    }

    int port_;
    // Declared before the stream, which refers to it and so has to be destroyed first.
    asio::io_context io_;
    std::optional<beast::tcp_stream> stream_;
    // Keeps what an HTTP read took in beyond its own message, for the next read on the same
    // connection.
    beast::flat_buffer buffer_;
};

} // namespace

// ---------------------------------------------------------------------------------------------------

struct TcpSession::Impl {
    Impl(int port, Millis t) : conn(port), timeout(t) {}
    TimedStream conn;
    Millis timeout;

    // Sends one frame and reads one; `gone` is set when nothing came back because the connection was
    // already closed (worth one more try on a new connection).
    TcpAnswer Exchange(const std::string& frame, Clock::time_point deadline, bool& gone)
    {
        TcpAnswer a;
        gone = false;
        std::size_t n = 0;
        beast::error_code wec = conn.Do(deadline, n, [&](auto h) {
            asio::async_write(conn.Stream(), asio::buffer(frame), h);
        });
        // Even when the write failed an answer may be waiting (the server answers a frame that is too
        // long and closes).
        unsigned char header[4];
        beast::error_code ec = conn.Do(deadline, n, [&](auto h) {
            asio::async_read(conn.Stream(), asio::buffer(header), h);
        });
        if (ec) {
            a.TimedOut = ec == beast::error::timeout;
            // Only a close before the first header byte counts. With 2 of the 4 bytes received,
            // `gone` stays false and the caller gets the failure without a resend.
            gone = n == 0 && (ConnectionGone(ec) || (wec && ConnectionGone(wec)));
            a.Problem = n == 0 ? Describe(ec, timeout)
                               : Describe(ec, timeout) + " after " + std::to_string(n) + " of the 4 header bytes";
            conn.Close();
            return a;
        }
        std::uint32_t len = rpc::DecodeFrameLength(header);
        // The read ends when this string is full, so its size must be set first.
        a.Text.resize(len);
        ec = conn.Do(deadline, n, [&](auto h) { asio::async_read(conn.Stream(), asio::buffer(a.Text), h); });
        if (ec) {
            a.TimedOut = ec == beast::error::timeout;
            a.Problem = Describe(ec, timeout) + ": the frame stopped after " + std::to_string(n) + " of " +
                        std::to_string(len) + " bytes";
            // Cut to what arrived: with 40 of 100 bytes the text keeps 40, and the caller can
            // still inspect the partial answer.
            a.Text.resize(n);
            conn.Close();
            return a;
        }
        a.Complete = true;
        return a;
    }

    // Opens the connection and the session.
    std::string Open(Clock::time_point deadline, bool& refused)
    {
        // Returns an empty string on success and the reason otherwise. Every failure leaves the
        // connection closed, so a later call does not run on a connection without a session.
        if (auto ec = conn.Connect(deadline)) {
            refused = ec == asio::error::connection_refused;
            return "connect: " + Describe(ec, timeout);
        }
        boost::json::object props;
        for (const auto& [k, v] : e2e::Pdv("HOSTIL-01", "7"))
            props[k] = v;
        bool gone = false;
        TcpAnswer a = Exchange(rpc::EncodeFrame(boost::json::serialize(boost::json::object{{"connect", props}})),
                               deadline, gone);
        if (!a.Complete)
            return "connect message: " + a.Problem;
        if (a.Text.find("\"session\"") == std::string::npos) {
            conn.Close();
            return "connect refused: " + a.Text;
        }
        return {};
    }
};

TcpSession::TcpSession(int port, Millis timeout) : impl_(std::make_unique<Impl>(port, timeout)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
TcpSession::~TcpSession() = default;

TcpAnswer TcpSession::Execute(const std::string& classMethod, const boost::json::array& inputs)
{
    return ExecuteText(classMethod, boost::json::serialize(inputs));
}

TcpAnswer TcpSession::ExecuteText(const std::string& classMethod, const std::string& inputsJson)
{
    // The method name is escaped as a JSON string, but the inputs go in exactly as given, so the
    // caller can send text that is not valid JSON. "A.B" with "[1]" gives {"execute":{"A.B":[1]}}.
    const std::string frame = rpc::EncodeFrame("{\"execute\":{" + boost::json::serialize(boost::json::string(classMethod)) +
                                               ":" + inputsJson + "}}");
    for (int attempt = 0;; ++attempt) {
        // Each attempt gets a full time-out that covers connecting, the connect message and the
        // call together; a call with one retry can therefore last up to about twice the time-out.
        const auto deadline = Clock::now() + impl_->timeout;
        if (!impl_->conn.Open()) {
            bool refused = false;
            std::string problem = impl_->Open(deadline, refused);
            if (!problem.empty()) {
                TcpAnswer a;
                a.Problem = problem;
                a.Refused = refused;
                return a;
            }
        }
        bool gone = false;
        TcpAnswer a = impl_->Exchange(frame, deadline, gone);
        // Exchange has already closed the stream when `gone` is set, so the second round
        // reconnects. Whatever the second attempt gives is final.
        if (a.Complete || !gone || attempt == 1)
            return a;
        ++Reconnected;
    }
}

void TcpSession::Close() { impl_->conn.Close(); }

// ---------------------------------------------------------------------------------------------------

struct RestSession::Impl {
    Impl(int port, std::string u, std::string p, Millis t)
        : conn(port), user(std::move(u)), password(std::move(p)), timeout(t)
    {
    }
    TimedStream conn;
    std::string user, password;
    Millis timeout;
    std::string session; // the dssession of the last Pragma

    RestAnswer Exchange(Verb verb, const std::string& target, const std::string& body, Clock::time_point deadline,
                        bool& gone)
    {
        RestAnswer a;
        gone = false;
        http::request<http::string_body> req(verb == Verb::Get ? http::verb::get : http::verb::post, target, 11);
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::accept, "application/json");
        if (session.empty())
            req.set(http::field::authorization, e2e::Basic(user, password));
        else
            req.set(http::field::pragma, "dssession=" + session);
        if (verb == Verb::Post) {
            req.set(http::field::content_type, "text/plain;charset=UTF-8");
            req.body() = body;
        }
        // Derives the length headers from the body, so it has to come after the body is set.
        req.prepare_payload();
        std::size_t n = 0;
        beast::error_code wec = conn.Do(deadline, n, [&](auto h) { http::async_write(conn.Stream(), req, h); });
        http::response_parser<http::string_body> parser;
        // Headers up to 1 MiB and bodies up to 1 GiB are accepted; the library's smaller default
        // would turn a large answer into an error.
        parser.header_limit(1 << 20);
        parser.body_limit(std::uint64_t(1) << 30);
        beast::error_code ec = conn.Do(deadline, n, [&](auto h) {
            http::async_read(conn.Stream(), conn.Buffer(), parser, h);
        });
        if (ec) {
            a.TimedOut = ec == beast::error::timeout;
            gone = !parser.got_some() && (ConnectionGone(ec) || (wec && ConnectionGone(wec)));
            a.Problem = parser.got_some() ? Describe(ec, timeout) + " in the middle of the answer" : Describe(ec, timeout);
            if (wec)
                a.Problem += " (sending: " + wec.message() + ")";
            conn.Close();
            return a;
        }
        auto res = parser.release();
        a.Complete = true;
        a.Status = static_cast<int>(res.result_int());
        a.ContentType = std::string(res[http::field::content_type]);
        a.Body = std::move(res.body());
        std::string pragma(res[http::field::pragma]);
        if (auto p = pragma.find("dssession="); p != std::string::npos) {
            auto end = pragma.find(',', p);
            // The 10 is the length of "dssession=". For "dssession=5.7,x" the comma is at 13, so
            // 13 - 0 - 10 = 3 characters, "5.7"; without a comma the rest of the header is taken.
            session = pragma.substr(p + 10, end == std::string::npos ? std::string::npos : end - p - 10);
        } else if (a.Status == 403 && a.Body.find("SessionExpired") != std::string::npos) {
            session.clear(); // the next call authenticates again
        }
        // When the server announces that it will close, closing here makes the next call connect
        // afresh without counting as a reconnection.
        if (!res.keep_alive())
            conn.Close();
        return a;
    }
};

RestSession::RestSession(int port, std::string user, std::string password, Millis timeout)
    : impl_(std::make_unique<Impl>(port, std::move(user), std::move(password), timeout))
{
}
RestSession::~RestSession() = default;

RestAnswer RestSession::Call(Verb verb, const std::string& target, const std::string& body)
{
    for (int attempt = 0;; ++attempt) {
        const auto deadline = Clock::now() + impl_->timeout;
        if (!impl_->conn.Open()) {
            if (auto ec = impl_->conn.Connect(deadline)) {
                RestAnswer a;
                a.Problem = "connect: " + Describe(ec, impl_->timeout);
                a.Refused = ec == asio::error::connection_refused;
                return a;
            }
        }
        // Taken before the exchange, which may set the session. Only a change from none to one is
        // counted, not a new id replacing an old one.
        const bool hadSession = !impl_->session.empty();
        bool gone = false;
        RestAnswer a = impl_->Exchange(verb, target, body, deadline, gone);
        if (!hadSession && !impl_->session.empty())
            ++SessionsOpened;
        if (a.Complete || !gone || attempt == 1)
            return a;
        ++Reconnected;
    }
}

void RestSession::Close()
{
    // The request needs the session id, so the id is cleared after it. Its answer is ignored, and
    // the local state is reset even if the request fails.
    if (!impl_->session.empty())
        Call(Verb::Get, "/datasnap/rest/CloseSession/");
    impl_->session.clear();
    impl_->conn.Close();
}

void RestSession::Abandon()
{
    impl_->session.clear();
    // Dropping the connection also keeps a late answer to the abandoned call from being read as
    // the answer to the next one.
    impl_->conn.Close();
}

} // namespace hostil
