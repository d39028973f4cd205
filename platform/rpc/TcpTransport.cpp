/*
 * Serves remote calls over TCP, where a message is a 4-byte big-endian length followed by that
 * many bytes of JSON. Impl holds the settings, the listener and the map of live connections, and
 * TcpConnection carries one client through a loop of read, handle, write and read again. The first
 * message must be a connect, which authenticates and opens the session; later ones are execute
 * calls run through that session's queue. The next message is not handled until the answer to the
 * last one is written, so a connection has one call and one write at a time. A connection's end is
 * claimed once, either by the connection itself or by the transport's stop, and closes its
 * session.
 */
#include "platform/rpc/TcpTransport.h"

#include "platform/rpc/Convert.h"
#include "platform/rpc/NetworkContexts.h"
#include "platform/rpc/ServerInternal.h"
#include "platform/rpc/TransportLoop.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/json/value.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <unordered_map>

namespace rpc {

namespace asio = boost::asio;
namespace bj = boost::json;
using tcp = asio::ip::tcp;

namespace {

// Sent both when the first message is not a connect and when the authentication refuses without
// giving a reason.
constexpr const char* RefusedMessage = "Conexão não autorizada.";

std::string ErrorMessage(const std::string& message)
{
    bj::object o;
    o["error"] = bj::string_view(message.data(), message.size());
    return SerializeJson(o);
}

// The socket options count in whole seconds, so milliseconds are rounded up with a minimum of 1:
// 300000 gives 300, 1500 gives 2 and 100 gives 1. When switching off, the two times are left as
// they were.
bool SetKeepAlive(int fd, bool on, int timeMs, int intervalMs)
{
    int v = on ? 1 : 0;
    if (::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &v, sizeof v) != 0)
        return false;
    if (!on)
        return true;
    int idle = std::max(1, (timeMs + 999) / 1000);
    int interval = std::max(1, (intervalMs + 999) / 1000);
    return ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0 &&
           ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0;
}

// Shared by all transports of the process, so a connection's Id is unique across them.
std::atomic<std::uint64_t> nextConnectionId{1};

} // namespace

// The length counts the JSON alone, not its own 4 bytes: 300 bytes of JSON are preceded by 0, 0,
// 1, 44.
std::string EncodeFrame(std::string_view json)
{
    std::string out;
    out.reserve(4 + json.size());
    auto n = static_cast<std::uint32_t>(json.size());
    out.push_back(static_cast<char>((n >> 24) & 0xFF));
    out.push_back(static_cast<char>((n >> 16) & 0xFF));
    out.push_back(static_cast<char>((n >> 8) & 0xFF));
    out.push_back(static_cast<char>(n & 0xFF));
    out.append(json);
    return out;
}

std::uint32_t DecodeFrameLength(const unsigned char header[4])
{
    // Widened to unsigned before the shift, since a first byte of 128 or more would otherwise
    // reach the sign bit of an int. The bytes 0, 0, 1, 44 give 256 + 44 = 300.
    return (static_cast<std::uint32_t>(header[0]) << 24) | (static_cast<std::uint32_t>(header[1]) << 16) |
           (static_cast<std::uint32_t>(header[2]) << 8) | static_cast<std::uint32_t>(header[3]);
}

class TcpConnection;

// Three mutexes divide the work: lifeMutex lets one Start or Stop run at a time, configMutex
// guards the settings and connsMutex the connection map. Start takes configMutex while holding
// lifeMutex, so the reverse order must not be introduced.
struct TDSTCPServerTransport::Impl : detail::Transport, detail::ListenerOwner {
    Impl(TDSTCPServerTransport& o, TDSServer& s) : owner(o), server(&s) { detail::ServerAccess::AddTransport(s, this); }
    ~Impl() override
    {
        // Stopping comes first, as the connections' end still uses the server and this object.
        // server is null when the server went away earlier, and then there is nothing to
        // unregister from.
        Stop();
        std::lock_guard lock(configMutex);
        if (server)
            detail::ServerAccess::RemoveTransport(*server, this);
    }

    bool StartsWithServer() const override { return true; }
    void StartWithServer() override { Start(); }
    void StopWithServer() override { Stop(); }
    void ServerGone() override
    {
        // The sessions of the open connections are closed through the server, so the pointer is
        // cleared after the stop.
        Stop();
        std::lock_guard lock(configMutex);
        server = nullptr;
    }

    void Start();
    void Stop();
    // The listener's owner (TransportLoop.h).
    std::size_t OpenConnections() override;
    void Take(tcp::socket socket, asio::io_context& context) override;
    void Sweep() override;
    void CloseConnections() override;
    void ConnectionsEnded() override;
    TDSServer* Server() { return server.load(std::memory_order_acquire); }
    TDSAuthenticationManager* Auth() { return auth.load(std::memory_order_acquire); }
    void Disconnected(const std::shared_ptr<TcpConnection>& conn); // bookkeeping of a connection's end

    TDSTCPServerTransport& owner;
    mutable std::mutex configMutex;
    // Read on every request: atomics rather than the configuration lock.
    std::atomic<TDSServer*> server;
    std::uint16_t port = 0;
    std::string bindAddress = "0.0.0.0";
    std::atomic<TDSAuthenticationManager*> auth{nullptr};
    TKeepAliveEnablement keepAlive = TKeepAliveEnablement::kaDefault;
    int keepAliveTime = 300000;
    int keepAliveInterval = 100;
    std::size_t maxFrame = 8 * 1024 * 1024;
    int ioThreads = 32;
    int maxHelpers = 256;
    std::size_t maxConnections = 5000;
    std::chrono::milliseconds frameTimeout{30000};
    std::chrono::milliseconds connectTimeout{30000};
    // The settings in force while active (copied at Start).
    std::size_t activeMaxFrame = 0;
    // Like the other active values, written by Start before the listener runs and then read by the
    // network threads without a lock. Changing the matching setting while active has no effect
    // until the next Start.
    std::size_t activeMaxConnections = 0;
    std::int64_t activeFrameTimeoutNs = 0;
    std::int64_t activeConnectTimeoutNs = 0;

    std::mutex lifeMutex;
    std::atomic<bool> active{false};
    // The port, its network threads (which also run the calls of idle sessions) and the accept loop.
    detail::Listener listener{*this};
    // Counts the tracked tasks and the messages being handled. Connections refer to this object by
    // plain reference, so listener.Stop is given the counter of work that may still use it.
    detail::InflightCounter inflight;

    mutable std::mutex connsMutex;
    // Owns a reference to each connection from Take until its bookkeeping is done; the raw pointer
    // as key lets Disconnected erase without a search.
    std::unordered_map<TcpConnection*, std::shared_ptr<TcpConnection>> conns;
};

// Each pending handler captures a shared_ptr to the connection, so it lives until the last one has
// run. The read and write buffers belong to the one chain of steps in progress and have no lock;
// mutex_ guards what other threads read or set, namely info_, session_, fd_ and closed_.
class TcpConnection : public TDSTCPConnection, public std::enable_shared_from_this<TcpConnection> {
public:
    TcpConnection(TDSTCPServerTransport::Impl& t, tcp::socket socket, asio::io_context& context)
        : t_(t), context_(context), socket_(std::move(socket))
    {
        info_.Id = nextConnectionId++;
        // A client that has already left makes this fail; the address then stays empty instead of
        // an exception being thrown.
        boost::system::error_code ec;
        auto ep = socket_.remote_endpoint(ec);
        if (!ec) {
            info_.ClientAddress = ep.address().to_string();
            info_.ClientPort = ep.port();
        }
        // A copy of the descriptor for EnableKeepAlive, which may be called from other threads and
        // so must not touch socket_.
        fd_ = socket_.native_handle();
        accepted.store(detail::SteadyNowNs());
    }

    TChannelInfo ChannelInfo() const override
    {
        std::lock_guard lock(mutex_);
        return info_;
    }

    bool EnableKeepAlive(int keepAliveTimeMs, int keepAliveIntervalMs) override
    {
        // Held across the system calls: Shutdown clears fd_ under the same lock before closing, so
        // the options cannot land on a descriptor number that was reused for another connection.
        std::lock_guard lock(mutex_);
        if (closed_ || fd_ < 0)
            return false;
        return SetKeepAlive(fd_, true, keepAliveTimeMs, keepAliveIntervalMs);
    }

    void Close() override
    {
        // The socket is touched on its own executor, so the close is posted there and this returns
        // at once. A pending read or write then fails, and its handler runs Ended.
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Shutdown(); });
    }

    // On accept: the transport's keep-alive, the transport's OnConnect on a worker, then reading.
    void Start(TKeepAliveEnablement ka, int kaTime, int kaInterval)
    {
        // kaDefault leaves the system's settings alone. A failure to set the option is ignored and
        // the connection goes on.
        if (ka != TKeepAliveEnablement::kaDefault)
            SetKeepAlive(fd_, ka == TKeepAliveEnablement::kaEnabled, kaTime, kaInterval);
        TDSServer* s = t_.Server();
        if (!s)
            return Shutdown();
        auto self = shared_from_this();
        // OnConnect may block, so it runs on a worker. Reading starts after it returns, so no
        // message is handled before the handler has seen the connection. An exception from it is
        // reported and does not refuse the client; a handler refuses by calling Close.
        detail::ServerAccess::Post(*s, detail::Track(t_.inflight, [self, s] {
            if (self->t_.owner.OnConnect) {
                TDSTCPConnectEventObject e{self};
                try {
                    self->t_.owner.OnConnect(e);
                } catch (const std::exception& ex) {
                    detail::ServerAccess::ReportError(*s, nullptr, ex);
                } catch (...) {
                }
            }
            asio::post(self->socket_.get_executor(), [self] { self->ReadHeader(); });
        }));
    }

    std::shared_ptr<TDSSession> Session() const
    {
        std::lock_guard lock(mutex_);
        return session_;
    }

    // True the first time: the connection's end is then handled by the caller.
    bool ClaimDisconnect() { return !disconnectClaimed_.exchange(true); }

    // May run more than once for a connection, for example from a sweep and then from Ended; with
    // ec passed, a repeated shutdown or close does not throw.
    void Shutdown()
    {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            fd_ = -1;
        }
        boost::system::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
    }

    // When the frame being read began (its first byte came) and when the answer being written
    // began, by the steady clock in ns; 0 when none. The transport's sweep closes a connection whose
    // frame or answer takes longer than the time-out; an idle connection between calls stays open.
    std::atomic<std::int64_t> frameStarted{0};
    std::atomic<std::int64_t> writeStarted{0};
    // When the connection was accepted, until its first frame is whole; then 0. The sweep closes a
    // connection that has not sent its connect message within the connect time-out.
    std::atomic<std::int64_t> accepted{0};

private:
    // Reads what the client sends into in_, one frame after another. Small frames usually come
    // whole in one read; a large one gets a buffer of its size, given back once it is handled.
    void ReadHeader()
    {
        if (t_.listener.Stopping())
            return;
        // Tried before reading, because the last read may have brought further frames that are
        // already whole.
        if (TryFrame())
            return;
        // Guarantees at least 4096 free bytes. An empty buffer becomes 65536; one of 65536 with
        // 63000 in use has 2536 free and grows to 67096.
        if (in_.size() - have_ < kMinRead)
            in_.resize(std::max(kReadBuffer, have_ + kMinRead));
        socket_.async_read_some(asio::buffer(in_.data() + have_, in_.size() - have_),
                                [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
                                    if (ec)
                                        return self->Ended();
                                    // The clock starts with a frame's first bytes and is not
                                    // renewed by later ones, so a client that trickles its data
                                    // still runs into the time-out.
                                    if (self->have_ == 0)
                                        self->frameStarted.store(detail::SteadyNowNs());
                                    self->have_ += n;
                                    self->ReadHeader();
                                });
    }

    // A whole frame in the buffer is handled (true); otherwise the buffer is made ready for the rest.
    bool TryFrame()
    {
        if (have_ < 4)
            return false;
        std::uint32_t len = DecodeFrameLength(reinterpret_cast<const unsigned char*>(in_.data()));
        // A length equal to the limit is accepted. Beyond it the connection must end after the
        // answer, since the unread body would be taken for the next frames. Returning true keeps
        // the caller from reading on.
        if (len > t_.activeMaxFrame) {
            Reply(ErrorMessage("Mensagem maior que o limite de " + std::to_string(t_.activeMaxFrame) + " bytes"), true);
            return true;
        }
        // Added as size_t, so a length close to the 32-bit maximum does not wrap.
        const std::size_t whole = 4 + static_cast<std::size_t>(len);
        if (have_ < whole) {
            // Grown once to the full size: a message of 1048576 bytes makes the buffer 1048580
            // instead of growing it read by read.
            if (in_.size() < whole)
                in_.resize(whole);
            return false;
        }
        body_.assign(in_.data() + 4, len);
        detail::NoteLargeMessage(len);
        accepted.store(0);
        // Bytes past this frame belong to the next one and move to the front. If two frames of 14
        // bytes arrive together, have_ goes from 28 to 14, and ReadHeader finds the second frame
        // whole once the first is answered. memmove is needed because the two areas may overlap.
        std::size_t rest = have_ - whole;
        if (rest > 0)
            std::memmove(in_.data(), in_.data() + whole, rest);
        have_ = rest;
        frameStarted.store(rest > 0 ? detail::SteadyNowNs() : 0);
        if (in_.size() > kReadBuffer && have_ <= kReadBuffer) {
            in_.resize(kReadBuffer);
            in_.shrink_to_fit();
        }
        // Comes after all the buffer bookkeeping, because the answer's completion starts the next
        // read on the same buffer.
        OnBody();
        return true;
    }

    void OnBody()
    {
        TDSServer* s = t_.Server();
        if (!s || t_.listener.Stopping())
            return Shutdown();
        // Parsing and the call run here, on the network thread that read the message, and the answer
        // is written from here (NetworkContexts.h); reading resumes once it is written.
        detail::InflightCounter::Token token(t_.inflight);
        detail::NetworkContexts::CallScope call(t_.listener.Contexts(), context_);
        // The text is moved to a local so that it is freed when the handling ends, not kept until
        // the next message. body_ is then set explicitly, as a moved-from string has no defined
        // content.
        std::string text = std::move(body_);
        body_ = std::string();
        Handle(*s, text);
    }

    void Handle(TDSServer& s, const std::string& text)
    {
        if (t_.listener.Stopping())
            return;
        bj::value msg;
        std::string error;
        std::vector<rtl::TBytes> inputBytes; // the byte arrays of the message, apart
        // A message that cannot be parsed ends the connection before a session exists; afterwards
        // it gets an error and the loop goes on, because the length prefix still shows where the
        // next message starts.
        if (!TryParseRequestJson(text, msg, inputBytes, error) || !msg.is_object())
            return Reply(ErrorMessage("Mensagem inválida: " + (error.empty() ? "objeto JSON esperado" : error)),
                         !Session());
        bj::object& o = msg.get_object();
        std::shared_ptr<TDSSession> session = Session();

        // Without a session nothing but a connect is accepted, and whatever else comes is answered
        // with the refusal and closed.
        if (!session) {
            auto it = o.find("connect");
            if (it == o.end() || !it->value().is_object())
                return Reply(ErrorMessage(RefusedMessage), true);
            Connect(s, inputBytes.empty() ? it->value().get_object()
                                          : WithRequestBytes(it->value(), inputBytes).get_object());
            return;
        }

        // The form is {"execute":{"Class.Method":[inputs]}} with exactly one member. A second
        // connect on an open session ends here too, as an invalid message that leaves the
        // connection open.
        auto it = o.find("execute");
        if (it == o.end() || !it->value().is_object() || it->value().get_object().size() != 1)
            return Reply(ErrorMessage("Mensagem inválida: execute esperado"), false);
        auto& call = *it->value().get_object().begin();
        std::string_view name(call.key().data(), call.key().size());
        // The first dot divides: "A.B.C" is class "A" and method "B.C", while ".B" and "A." are
        // rejected.
        std::size_t dot = name.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() || !call.value().is_array())
            return Reply(ErrorMessage("Mensagem inválida: execute esperado"), false);
        // Copied out of the message, because the job may wait in the session's queue and run after
        // msg is gone. The inputs and byte arrays are moved into the job for the same reason.
        std::string cls(name.substr(0, dot));
        std::string method(name.substr(dot + 1));
        auto self = shared_from_this();
        // The final true makes an idle session run the call right here on the network thread; if
        // another job of the session is running, this one is queued and the thread returns to its
        // connections.
        session->Serialize(
            detail::Track(t_.inflight, [self, &s, session, cls = std::move(cls), method = std::move(method),
                                        inputs = std::move(call.value().get_array()),
                                        inputBytes = std::move(inputBytes)] {
                // A call that was still queued when the stop began is dropped without an answer,
                // as its connection is being closed.
                if (self->t_.listener.Stopping())
                    return;
                detail::CallOutcome out =
                    detail::ServerAccess::Call(s, self->t_.Auth(), session, cls, method, inputs, &inputBytes);
                if (out.Status == detail::CallStatus::Ok) {
                    // {"result":[…]} written as the object of one member would be, without building it.
                    std::string frame = self->TakeFrameBuffer();
                    frame.append("{\"result\":");
                    SerializeJsonTo(frame, bj::value(std::move(out.Result)), out.Bytes);
                    frame.push_back('}');
                    self->WriteFrame(std::move(frame), false);
                } else {
                    // A failed call keeps the connection open; a closed session ends it, since no
                    // further call could succeed on it.
                    self->Reply(ErrorMessage(out.Error), out.Status == detail::CallStatus::SessionClosed);
                }
            }),
            detail::ServerAccess::Poster(s), true);
    }

    void Connect(TDSServer& s, const bj::object& props)
    {
        // Values are turned into text whatever their JSON type, and names are matched without
        // case. When a name occurs twice in different case, prop returns the first; an absent one
        // gives "".
        std::vector<std::pair<std::string, std::string>> properties;
        for (auto& kv : props)
            properties.emplace_back(std::string(kv.key().data(), kv.key().size()), StringFromJson(kv.value()));
        auto prop = [&](std::string_view name) {
            for (auto& [k, v] : properties)
                if (detail::SameTextAscii(k, name))
                    return v;
            return std::string();
        };
        std::string user = prop("DSAuthenticationUser");
        std::string password = prop("DSAuthenticationPassword");
        // The password serves the authentication only; it is not kept on the session in the clear.
        std::erase_if(properties,
                      [](auto& kv) { return detail::SameTextAscii(kv.first, "DSAuthenticationPassword"); });
        std::string failure;
        auto session = detail::ServerAccess::OpenSession(s, t_.Auth(), ProtocolTcp, std::string(ProtocolTcp), "",
                                                         user, password, std::move(properties), &failure);
        if (!session)
            return Reply(ErrorMessage(failure.empty() ? RefusedMessage : failure), true);
        {
            // Stored before disconnectClaimed_ is tested below. Whichever order the two threads
            // run in, either Disconnected finds the session or this method sees the claim, so the
            // session is closed. If both close it, the second finds nothing to do.
            std::lock_guard lock(mutex_);
            session_ = session;
            info_.SessionId = session->Name();
        }
        // Gone while being admitted: the end's bookkeeping ran without the session, close it here.
        if (disconnectClaimed_) {
            s.SessionManager().CloseSession(session->Name());
            return;
        }
        // The client gets its session name, for example {"session":"895936.690184.573389"}, and
        // the connection starts reading calls.
        bj::object r;
        r["session"] = bj::string_view(session->Name().data(), session->Name().size());
        Reply(SerializeJson(r), false);
    }

    // A buffer for the next answer's frame, its 4 length bytes in place: the last answer's (called
    // while the connection waits for its answer, so no write holds it).
    std::string TakeFrameBuffer()
    {
        std::string f = std::move(spareFrame_);
        // Sets four placeholder bytes, filled by WriteFrame when the length is known; assign
        // reuses the memory the spare buffer already has.
        f.assign(4, '\0');
        return f;
    }

    void Reply(const std::string& json, bool closeAfter)
    {
        std::string frame = TakeFrameBuffer();
        frame.append(json);
        WriteFrame(std::move(frame), closeAfter);
    }

    // Writes one answer (a frame from TakeFrameBuffer with its JSON after the length bytes) on the
    // strand; then reads the next message, or closes.
    void WriteFrame(std::string frame, bool closeAfter)
    {
        // The frame must already hold its 4 length bytes, or the subtraction would wrap. The loop
        // writes the highest byte first: shifts of 24, 16, 8 and 0.
        const auto n = static_cast<std::uint32_t>(frame.size() - 4);
        for (int i = 0; i < 4; ++i)
            frame[static_cast<std::size_t>(i)] = static_cast<char>((n >> (24 - 8 * i)) & 0xFF);
        detail::NoteLargeMessage(n);
        // Starts the write at once when already on the connection's executor, and is posted to it
        // when the answer comes from a worker.
        asio::dispatch(socket_.get_executor(), [self = shared_from_this(), frame = std::move(frame), closeAfter]() mutable {
            // Kept in the member because async_write does not copy the data: the bytes must stay
            // in place until its handler runs.
            self->frame_ = std::move(frame);
            self->writeStarted.store(detail::SteadyNowNs());
            asio::async_write(self->socket_, asio::buffer(self->frame_),
                              [self, closeAfter](boost::system::error_code ec, std::size_t) {
                                  self->writeStarted.store(0);
                                  // A frame buffer of an ordinary size serves the next answer.
                                  if (self->frame_.capacity() <= kReadBuffer)
                                      self->spareFrame_ = std::move(self->frame_);
                                  // Frees a buffer larger than 64 KB, so one big answer does not
                                  // tie up memory for the rest of the connection.
                                  self->frame_ = std::string();
                                  if (ec || closeAfter) {
                                      self->Shutdown();
                                      return self->Ended();
                                  }
                                  // Reading resumes here and not earlier, which is what keeps a
                                  // connection to one message at a time.
                                  self->ReadHeader();
                              });
        });
    }

    // The connection is over (client gone, refused or closed): its bookkeeping on a worker.
    void Ended()
    {
        Shutdown();
        if (t_.listener.Stopping())
            return; // Stop does the bookkeeping of every connection left
        // The claim decides between this path and ConnectionsEnded, so OnDisconnect runs once per
        // connection.
        if (!ClaimDisconnect())
            return;
        TDSServer* s = t_.Server();
        auto self = shared_from_this();
        if (!s)
            return;
        // Goes to a worker because OnDisconnect and the session's module destructors may take
        // long, and a network thread also serves other clients.
        detail::ServerAccess::Post(*s, detail::Track(t_.inflight, [self] { self->t_.Disconnected(self); }));
    }

    TDSTCPServerTransport::Impl& t_;
    // Also the largest answer buffer that is kept for reuse.
    static constexpr std::size_t kReadBuffer = 64 * 1024;
    static constexpr std::size_t kMinRead = 4 * 1024;

    asio::io_context& context_; // the network context the connection belongs to
    tcp::socket socket_;
    std::string in_;       // bytes read, the frame being read first
    std::size_t have_ = 0; // how many of in_ hold data
    std::string body_;
    std::string frame_;      // the answer being written
    std::string spareFrame_; // the last answer's frame buffer, for the next one

    mutable std::mutex mutex_;
    TChannelInfo info_;
    std::shared_ptr<TDSSession> session_;
    int fd_ = -1;
    bool closed_ = false;
    std::atomic<bool> disconnectClaimed_{false};
};

// ---------------------------------------------------------------------------------------------------

void TDSTCPServerTransport::Impl::Disconnected(const std::shared_ptr<TcpConnection>& conn)
{
    TDSServer* s = Server();
    // The handler runs while the session is still open, so it can read the session's data; the
    // close follows. An exception from it does not stop the session's close or the removal from
    // the map.
    if (owner.OnDisconnect) {
        TDSTCPConnectEventObject e{conn};
        try {
            owner.OnDisconnect(e);
        } catch (const std::exception& ex) {
            if (s)
                detail::ServerAccess::ReportError(*s, conn->Session(), ex);
        } catch (...) {
        }
    }
    if (auto session = conn->Session(); session && s)
        s->SessionManager().CloseSession(session->Name());
    // Removed last, so the connection is counted until its session has been closed. The caller's
    // reference keeps conn alive past the erase.
    std::lock_guard lock(connsMutex);
    conns.erase(conn.get());
}

void TDSTCPServerTransport::Impl::Start()
{
    // A second Start while active does nothing. The server must be started beforehand, otherwise
    // logic_error is thrown and nothing has changed. configMutex is released before the listener
    // starts, because Take needs it for each new connection.
    std::lock_guard life(lifeMutex);
    if (active)
        return;
    std::string address;
    std::uint16_t p;
    int nThreads, helpers;
    {
        std::lock_guard lock(configMutex);
        if (!server.load() || !server.load()->Started())
            throw std::logic_error("TDSTCPServerTransport: the server is not started");
        address = bindAddress;
        p = port;
        nThreads = ioThreads;
        helpers = maxHelpers;
        activeMaxFrame = maxFrame;
        activeMaxConnections = maxConnections;
        activeFrameTimeoutNs = std::chrono::duration_cast<std::chrono::nanoseconds>(frameTimeout).count();
        activeConnectTimeoutNs = std::chrono::duration_cast<std::chrono::nanoseconds>(connectTimeout).count();
    }
    // Over the cap: the client is told why and the connection closed, without a session.
    std::string refusal = EncodeFrame(ErrorMessage(detail::kConnectionLimitMessage));
    listener.Start({nThreads, helpers, address, p, "TCP", activeMaxConnections, std::move(refusal)});
    // Set after the listener has started, so a Start that throws leaves the transport inactive and
    // can be repeated.
    active = true;
}

std::size_t TDSTCPServerTransport::Impl::OpenConnections()
{
    std::lock_guard lock(connsMutex);
    return conns.size();
}

void TDSTCPServerTransport::Impl::Take(tcp::socket socket, asio::io_context& context)
{
    auto conn = std::make_shared<TcpConnection>(*this, std::move(socket), context);
    TKeepAliveEnablement ka;
    int kaTime, kaInterval;
    {
        // Read for each connection, so a changed keep-alive setting applies to clients accepted
        // from then on, without a restart.
        std::lock_guard lock(configMutex);
        ka = keepAlive;
        kaTime = keepAliveTime;
        kaInterval = keepAliveInterval;
    }
    {
        // Entered in the map before it starts, so that a sweep or a stop finds the connection from
        // its first moment.
        std::lock_guard lock(connsMutex);
        conns.emplace(conn.get(), conn);
    }
    conn->Start(ka, kaTime, kaInterval);
}

// Closes the connections whose frame (or answer) has been on its way longer than the frame time-out,
// and those that have not sent their connect message within the connect time-out.
void TDSTCPServerTransport::Impl::Sweep()
{
    // A clock of 0 is not running and is skipped. With the default 30000 ms a frame is late once
    // more than 30000000000 ns have passed since it began. The late ones are gathered under the
    // lock and closed after it.
    const std::int64_t now = detail::SteadyNowNs();
    std::vector<std::shared_ptr<TcpConnection>> late;
    {
        std::lock_guard lock(connsMutex);
        for (auto& [p, c] : conns) {
            const std::int64_t f = c->frameStarted.load(), w = c->writeStarted.load(), a = c->accepted.load();
            if ((f != 0 && now - f > activeFrameTimeoutNs) || (w != 0 && now - w > activeFrameTimeoutNs) ||
                (a != 0 && now - a > activeConnectTimeoutNs))
                late.push_back(c);
        }
    }
    for (auto& c : late) {
        // Cleared so that the next sweep does not pick the same connection again while its posted
        // close is waiting.
        c->frameStarted.store(0);
        c->writeStarted.store(0);
        c->accepted.store(0);
        c->Close();
    }
}

void TDSTCPServerTransport::Impl::CloseConnections()
{
    // Close just posts the shutdown, so the connections remain in the map until their bookkeeping,
    // which ConnectionsEnded does for those left.
    std::vector<std::shared_ptr<TcpConnection>> live;
    {
        std::lock_guard lock(connsMutex);
        for (auto& [p, c] : conns)
            live.push_back(c);
    }
    for (auto& c : live)
        c->Close();
}

void TDSTCPServerTransport::Impl::ConnectionsEnded()
{
    // The connections left end here: transport's OnDisconnect and their sessions closed.
    std::vector<std::shared_ptr<TcpConnection>> left;
    {
        // Works on a copy, because Disconnected locks connsMutex itself to erase its entry, which
        // would block on a held lock and disturb the iteration.
        std::lock_guard lock(connsMutex);
        for (auto& [p, c] : conns)
            left.push_back(c);
    }
    for (auto& c : left)
        if (c->ClaimDisconnect())
            Disconnected(c);
    std::lock_guard lock(connsMutex);
    conns.clear();
}

void TDSTCPServerTransport::Impl::Stop()
{
    // Stopping an inactive transport does nothing. active stays true until the listener has
    // stopped, and holding lifeMutex makes a concurrent Start wait for that.
    std::lock_guard life(lifeMutex);
    if (!active)
        return;
    listener.Stop(inflight);
    active = false;
}

// ---------------------------------------------------------------------------------------------------

TDSTCPServerTransport::TDSTCPServerTransport(TDSServer& server) : impl_(std::make_unique<Impl>(*this, server)) {}

// Defined here, where Impl is a complete type, as unique_ptr requires for deletion. Impl's
// destructor stops the transport.
TDSTCPServerTransport::~TDSTCPServerTransport() = default;

void TDSTCPServerTransport::SetPort(std::uint16_t port)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->port = port;
}

std::uint16_t TDSTCPServerTransport::Port() const
{
    // While active this is the port actually bound, which differs from the setting when that is 0
    // or was changed after Start.
    if (impl_->active)
        return impl_->listener.BoundPort();
    std::lock_guard lock(impl_->configMutex);
    return impl_->port;
}

void TDSTCPServerTransport::SetBindAddress(std::string address)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->bindAddress = std::move(address);
}

// Takes effect without a restart: the pointer is read again for each connect and each call. The
// transport does not own the manager, so it must outlive its use here.
void TDSTCPServerTransport::SetAuthenticationManager(TDSAuthenticationManager* auth)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->auth = auth;
}

void TDSTCPServerTransport::SetKeepAliveEnablement(TKeepAliveEnablement e)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->keepAlive = e;
}

void TDSTCPServerTransport::SetKeepAliveTime(int ms)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->keepAliveTime = ms;
}

void TDSTCPServerTransport::SetKeepAliveInterval(int ms)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->keepAliveInterval = ms;
}

// Counts the JSON bytes without the 4 length bytes, and applies from the next Start.
void TDSTCPServerTransport::SetMaxFrameSize(std::size_t bytes)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxFrame = bytes;
}

void TDSTCPServerTransport::SetIoThreads(int threads)
{
    // Values below 1 become 1, so the transport is not started without a network thread.
    std::lock_guard lock(impl_->configMutex);
    impl_->ioThreads = std::max(1, threads);
}

void TDSTCPServerTransport::SetMaxHelperThreads(int threads)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxHelpers = std::max(1, threads);
}

void TDSTCPServerTransport::SetMaxConnections(std::size_t connections)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxConnections = std::max<std::size_t>(1, connections);
}

void TDSTCPServerTransport::SetFrameTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(impl_->configMutex);
    // The minimum of 1 ms keeps zero and negative values from making frames late the moment they
    // begin.
    impl_->frameTimeout = std::max(std::chrono::milliseconds(1), timeout);
}

void TDSTCPServerTransport::SetConnectTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->connectTimeout = std::max(std::chrono::milliseconds(1), timeout);
}

void TDSTCPServerTransport::Start() { impl_->Start(); }

void TDSTCPServerTransport::Stop() { impl_->Stop(); }

bool TDSTCPServerTransport::Active() const { return impl_->active; }

// Includes clients that have not sent their connect yet and those whose disconnect is still being
// handled.
std::size_t TDSTCPServerTransport::ConnectionCount() const
{
    std::lock_guard lock(impl_->connsMutex);
    return impl_->conns.size();
}

} // namespace rpc
