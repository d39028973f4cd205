#include "platform/rpc/HttpService.h"

#include "platform/rpc/CallContext.h"
#include "platform/rpc/Convert.h"
#include "platform/rpc/Echo.h"
#include "platform/rpc/RestRequest.h"
#include "platform/rpc/NetworkContexts.h"
#include "platform/rpc/ServerInternal.h"
#include "platform/rpc/TransportLoop.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <thread>
#include <unordered_map>

namespace rpc {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr std::string_view kJsonType = "application/json";
constexpr const char* SessionExpiredBody = R"({"SessionExpired":"Session has expired"})";

std::string ErrorBody(const std::string& message)
{
    boost::json::object o;
    o["error"] = boost::json::string_view(message.data(), message.size());
    return SerializeJson(o);
}

// What a request is answered with, before it becomes a Beast response.
struct Reply {
    http::status Status = http::status::ok;
    std::string ContentType; // "" for application/json, the type of nearly every answer
    std::string Body;
    std::string Pragma;        // dssession=…,dssessionexpires=…
    bool Authenticate = false; // WWW-Authenticate: Basic realm="REST"
    bool Close = false;        // end the connection after the answer
};

Reply JsonReply(http::status status, std::string body)
{
    Reply r;
    r.Status = status;
    r.Body = std::move(body);
    return r;
}

} // namespace

class HttpConnection;

struct TDSHTTPService::Impl : detail::Transport, detail::ListenerOwner {
    Impl(TDSHTTPService& o, TDSServer& s) : owner(o), server(&s) { detail::ServerAccess::AddTransport(s, this); }
    ~Impl() override
    {
        Stop();
        std::lock_guard lock(configMutex);
        if (server)
            detail::ServerAccess::RemoveTransport(*server, this);
    }

    bool StartsWithServer() const override { return false; }
    void StartWithServer() override {}
    void StopWithServer() override { Stop(); }
    void ServerGone() override
    {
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
    void Handle(const std::shared_ptr<HttpConnection>& conn, http::request<http::string_body> req);
    // Takes the class and method names of `target` and `method` for the call.
    void Process(const std::shared_ptr<HttpConnection>& conn, const http::request<http::string_body>& req,
                 rest::RestTarget& target, std::string& method);
    // The answer of a call; its body is written into `buffer` (the connection's, kept between answers).
    Reply Answer(const std::shared_ptr<TDSSession>& session, detail::CallOutcome outcome, std::string buffer);
    std::string PragmaOf(const std::shared_ptr<TDSSession>& session);

    TDSHTTPService& owner;
    mutable std::mutex configMutex;
    // Read on every request: atomics rather than the configuration lock.
    std::atomic<TDSServer*> server;
    std::uint16_t port = 0;
    std::string bindAddress = "0.0.0.0";
    std::atomic<TDSAuthenticationManager*> auth{nullptr};
    std::size_t maxBody = 8 * 1024 * 1024;
    std::size_t maxHeader = 64 * 1024;
    int ioThreads = 32;
    int maxHelpers = 256;
    std::size_t maxConnections = 5000;
    TDSHTTPService::Timeouts timeouts;
    // The limits in force while active (copied at Start, read by the connections).
    std::size_t activeMaxBody = 0;
    std::size_t activeMaxHeader = 0;
    std::size_t activeMaxConnections = 0;
    TDSHTTPService::Timeouts activeTimeouts;

    std::mutex lifeMutex; // Start/Stop
    std::atomic<bool> active{false};
    // The port, its network threads (which also run the calls of idle sessions) and the accept loop;
    // the expiry timer lives on its first context.
    detail::Listener listener{*this};
    std::unique_ptr<asio::steady_timer> expiry;
    detail::InflightCounter inflight;

    std::mutex connsMutex;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> conns;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(TDSHTTPService::Impl& svc, tcp::socket socket, asio::io_context& context)
        : svc_(svc), context_(context), socket_(std::move(socket))
    {
    }

    ~HttpConnection()
    {
        std::lock_guard lock(svc_.connsMutex);
        svc_.conns.erase(this);
    }

    void Start() { ReadHeader(); }

    // Called from any thread: the answer is written on the connection's strand, at once when the
    // caller runs on it.
    void Send(Reply reply)
    {
        asio::dispatch(socket_.get_executor(),
                       [self = shared_from_this(), r = std::move(reply)]() mutable { self->Write(std::move(r)); });
    }

    // The network context the connection belongs to.
    asio::io_context& Context() { return context_; }

    // A buffer for the next answer's body: the last answer's, emptied (called while the connection
    // waits for its answer, so no write holds it).
    std::string TakeBodyBuffer()
    {
        std::string b = std::move(spare_);
        b.clear();
        return b;
    }

    void Close()
    {
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->CloseNow(); });
    }

    unsigned Version() const { return version_; }

    // What the connection waits for, since when and for how long at most (steady clock, ns): the
    // transport's sweep closes it once over. 0: nothing timed (a call runs).
    bool Late(std::int64_t now) const
    {
        const std::int64_t since = since_.load(std::memory_order_relaxed);
        return since != 0 && now - since > limit_.load(std::memory_order_relaxed);
    }

private:
    void Timed(std::chrono::milliseconds limit)
    {
        limit_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count(), std::memory_order_relaxed);
        since_.store(detail::SteadyNowNs(), std::memory_order_relaxed);
    }
    void Untimed() { since_.store(0, std::memory_order_relaxed); }

    // The first request of a connection has the header time-out to arrive; a later one, on a
    // connection kept alive, the idle time-out.
    void ReadHeader()
    {
        // Beast reads at most the buffer's free room at a time (512 bytes when it has less): without
        // room a body of some tens of KB (a call's packets as byte arrays) took a read per 512 bytes.
        if (buffer_.capacity() < kReadRoom)
            buffer_.reserve(kReadRoom);
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(svc_.activeMaxHeader));
        parser_->body_limit(svc_.activeMaxBody);
        Timed(answered_ ? svc_.activeTimeouts.KeepAliveIdle : svc_.activeTimeouts.Header);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec)
    {
        if (ec)
            return OnReadError(ec);
        auto& h = parser_->get();
        if (beast::iequals(h[http::field::expect], "100-continue")) {
            auto msg = std::make_shared<std::string>("HTTP/1.1 100 Continue\r\n\r\n");
            asio::async_write(socket_, asio::buffer(*msg),
                              [self = shared_from_this(), msg](beast::error_code wec, std::size_t) {
                                  if (wec)
                                      return self->CloseNow();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody()
    {
        // A request without a body (a GET) is whole with its header: handled at once, without a
        // read that would only complete through another turn of the context.
        if (parser_->is_done())
            return OnRead({});
        Timed(svc_.activeTimeouts.Body);
        http::async_read(socket_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec)
    {
        if (ec)
            return OnReadError(ec);
        Untimed(); // the call takes what it takes
        http::request<http::string_body> req = parser_->release();
        parser_.reset();
        detail::NoteLargeMessage(req.body().size());
        version_ = req.version();
        keepAlive_ = req.keep_alive();
        svc_.Handle(shared_from_this(), std::move(req));
    }

    void OnReadError(beast::error_code ec)
    {
        if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == asio::error::bad_descriptor) {
            return CloseNow();
        }
        Reply r;
        if (ec == http::error::body_limit)
            r = JsonReply(http::status::payload_too_large, ErrorBody("Requisição grande demais"));
        else if (ec == http::error::header_limit)
            r = JsonReply(http::status::request_header_fields_too_large, ErrorBody("Cabeçalho grande demais"));
        else if (ec == http::error::partial_message)
            return CloseNow(); // the client went away mid-request
        else
            r = JsonReply(http::status::bad_request, ErrorBody("Requisição inválida"));
        r.Close = true;
        keepAlive_ = false;
        Write(std::move(r));
    }

    // The answer: status line and the few header fields we send in one buffer, the body in another,
    // both kept for the connection's next answer.
    void Write(Reply r)
    {
        const unsigned version = version_ ? version_ : 11;
        const bool keep = keepAlive_ && !r.Close;
        std::string* out = &head_;
        const auto reason = http::obsolete_reason(r.Status);
        out->clear();
        out->append(version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ");
        out->append(std::to_string(static_cast<unsigned>(r.Status)));
        out->push_back(' ');
        out->append(reason.data(), reason.size());
        out->append("\r\n");
        if (!r.Body.empty() || r.Status != http::status::unauthorized)
            out->append("Content-Type: ").append(r.ContentType.empty() ? kJsonType : r.ContentType).append("\r\n");
        if (!r.Pragma.empty())
            out->append("Pragma: ").append(r.Pragma).append("\r\n");
        if (r.Authenticate)
            out->append("WWW-Authenticate: Basic realm=\"REST\"\r\n");
        if (version == 10 && keep)
            out->append("Connection: keep-alive\r\n");
        else if (version != 10 && !keep)
            out->append("Connection: close\r\n");
        out->append("Content-Length: ").append(std::to_string(r.Body.size())).append("\r\n\r\n");
        body_ = std::move(r.Body);
        detail::NoteLargeMessage(head_.size() + body_.size());
        Timed(svc_.activeTimeouts.Write);
        const std::array<asio::const_buffer, 2> buffers{asio::buffer(head_), asio::buffer(body_)};
        asio::async_write(socket_, buffers, [self = shared_from_this(), keep](beast::error_code ec, std::size_t) {
            // A body buffer of an ordinary size serves the next answer; a large one is let go.
            if (self->body_.capacity() <= kKeptBuffer)
                self->spare_ = std::move(self->body_);
            self->body_ = std::string();
            if (ec || !keep)
                return self->CloseNow();
            self->answered_ = true;
            self->ReadHeader();
        });
    }

    void CloseNow()
    {
        Untimed();
        beast::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
    }

    TDSHTTPService::Impl& svc_;
    asio::io_context& context_;
    tcp::socket socket_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    unsigned version_ = 11;
    bool keepAlive_ = true;
    bool answered_ = false; // a request of this connection was answered
    static constexpr std::size_t kKeptBuffer = 64 * 1024;
    static constexpr std::size_t kReadRoom = 16 * 1024;
    std::string head_, body_; // the answer being written
    std::string spare_;       // the last answer's body buffer, for the next one
    std::atomic<std::int64_t> since_{0};
    std::atomic<std::int64_t> limit_{0};
};

// ---------------------------------------------------------------------------------------------------

void TDSHTTPService::Impl::Start()
{
    std::lock_guard life(lifeMutex);
    if (active)
        return;
    std::string address;
    std::uint16_t p;
    int nThreads, helpers;
    {
        std::lock_guard lock(configMutex);
        if (!server.load() || !server.load()->Started())
            throw std::logic_error("TDSHTTPService: the server is not started");
        address = bindAddress;
        p = port;
        nThreads = ioThreads;
        helpers = maxHelpers;
        activeMaxBody = maxBody;
        activeMaxHeader = maxHeader;
        activeMaxConnections = maxConnections;
        activeTimeouts = timeouts;
    }
    // Over the cap: 503 with the reason, and the connection closed.
    const std::string body = ErrorBody(detail::kConnectionLimitMessage);
    std::string refusal = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                          "Connection: close\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    listener.Start({nThreads, helpers, address, p, "HTTP", activeMaxConnections, std::move(refusal)});
    expiry = std::make_unique<asio::steady_timer>(listener.First());
    active = true;
    // Expired HTTP sessions are closed once a second; closing runs the host's listeners, which may
    // touch the database: on a worker.
    detail::Every(*expiry, std::chrono::seconds(1), listener.StoppingFlag(), [this] {
        if (TDSServer* s = server.load(std::memory_order_acquire))
            detail::ServerAccess::Post(*s, detail::Track(inflight, [s] { s->SessionManager().CloseExpired(); }));
    });
}

void TDSHTTPService::Impl::CloseConnections()
{
    expiry->cancel();
    std::vector<std::shared_ptr<HttpConnection>> live;
    {
        std::lock_guard lock(connsMutex);
        for (auto& [p, w] : conns)
            if (auto c = w.lock())
                live.push_back(std::move(c));
    }
    for (auto& c : live)
        c->Close();
}

void TDSHTTPService::Impl::ConnectionsEnded()
{
    expiry.reset();
}

void TDSHTTPService::Impl::Stop()
{
    std::lock_guard life(lifeMutex);
    if (!active)
        return;
    listener.Stop(inflight);
    active = false;
}

std::size_t TDSHTTPService::Impl::OpenConnections()
{
    std::lock_guard lock(connsMutex);
    return conns.size();
}

void TDSHTTPService::Impl::Take(tcp::socket socket, asio::io_context& context)
{
    auto conn = std::make_shared<HttpConnection>(*this, std::move(socket), context);
    {
        std::lock_guard lock(connsMutex);
        conns.emplace(conn.get(), conn);
    }
    conn->Start();
}

// Closes the connections whose request (or answer) has taken longer than its time-out.
void TDSHTTPService::Impl::Sweep()
{
    const std::int64_t now = detail::SteadyNowNs();
    // Every connection taken is let go only after the lock: the last holder of one that ends
    // meanwhile runs its destructor, which takes the lock.
    std::vector<std::shared_ptr<HttpConnection>> late, onTime;
    {
        std::lock_guard lock(connsMutex);
        for (auto& [p, w] : conns)
            if (auto c = w.lock())
                (c->Late(now) ? late : onTime).push_back(std::move(c));
    }
    onTime.clear();
    for (auto& c : late)
        c->Close();
}

void TDSHTTPService::Impl::Handle(const std::shared_ptr<HttpConnection>& conn, http::request<http::string_body> req)
{
    rest::RestTarget target;
    switch (rest::ParseRestTarget(std::string_view(req.target().data(), req.target().size()), target)) {
    case rest::TargetResult::NotFound:
        return conn->Send(JsonReply(http::status::not_found, ErrorBody("Recurso não encontrado: " +
                                                                       EchoText(req.target()))));
    case rest::TargetResult::BadRequest:
        return conn->Send(JsonReply(http::status::bad_request, ErrorBody("Requisição inválida")));
    case rest::TargetResult::Ok:
        break;
    }
    std::string method;
    if (!target.CloseSession) {
        auto m = rest::TakeMethodForVerb(std::string_view(req.method_string().data(), req.method_string().size()),
                                         target);
        if (!m)
            return conn->Send(JsonReply(http::status::method_not_allowed, ErrorBody("Método HTTP não suportado")));
        method = std::move(*m);
    }
    TDSServer* s = server.load(std::memory_order_acquire);
    if (!s || listener.Stopping())
        return conn->Close();
    // Authentication, the session look-up and the call run here, on the network thread that read the
    // request, and the answer is written from here (NetworkContexts.h).
    detail::InflightCounter::Token token(inflight);
    detail::NetworkContexts::CallScope call(listener.Contexts(), conn->Context());
    Process(conn, req, target, method);
}

std::string TDSHTTPService::Impl::PragmaOf(const std::shared_ptr<TDSSession>& session)
{
    if (!session || session->Closed())
        return {};
    TDSServer* s = server.load(std::memory_order_acquire);
    if (!s)
        return {};
    return rest::PragmaValue(session->Name(), s->SessionManager().ExpiresIn(*session));
}

void TDSHTTPService::Impl::Process(const std::shared_ptr<HttpConnection>& conn,
                                   const http::request<http::string_body>& req, rest::RestTarget& target,
                                   std::string& method)
{
    if (listener.Stopping())
        return;
    TDSServer* s = server.load(std::memory_order_acquire);
    TDSAuthenticationManager* authManager = auth.load(std::memory_order_acquire);
    if (!s)
        return conn->Close();
    TDSSessionManager& sessions = s->SessionManager();

    auto pragma = req.find(http::field::pragma);
    const std::string_view sid =
        pragma == req.end() ? std::string_view()
                            : rest::PragmaSessionOf(std::string_view(pragma->value().data(), pragma->value().size()));
    std::shared_ptr<TDSSession> session;
    if (!sid.empty()) {
        session = sessions.Find(sid);
        // Only sessions of this service: a TCP session's name does not open it to HTTP.
        if (session && session->Protocol() != ProtocolHttp)
            session.reset();
    }

    if (target.CloseSession) {
        if (!session)
            return conn->Send(JsonReply(http::status::bad_request, SessionExpiredBody));
        sessions.CloseSession(session->Name());
        return conn->Send(JsonReply(http::status::ok, R"({"result":[true]})"));
    }

    if (!sid.empty() && !session)
        return conn->Send(JsonReply(http::status::forbidden, SessionExpiredBody));

    if (!session) {
        std::string user, password;
        std::string path(req.target());
        if (auto q = path.find('?'); q != std::string::npos)
            path.resize(q);
        if (authManager) {
            auto a = req.find(http::field::authorization);
            if (a == req.end() ||
                !rest::DecodeBasicAuthorization(std::string_view(a->value().data(), a->value().size()), user,
                                                password)) {
                Reply r;
                r.Status = http::status::unauthorized;
                r.Authenticate = true;
                return conn->Send(std::move(r));
            }
        }
        std::string failure;
        session = detail::ServerAccess::OpenSession(*s, authManager, ProtocolHttp, "datasnap", path, user, password, {},
                                                    &failure);
        if (!failure.empty()) // the credentials could not be checked (the database is down, say)
            return conn->Send(JsonReply(http::status::service_unavailable, ErrorBody(failure)));
        if (!session) {
            Reply r;
            r.Status = http::status::unauthorized;
            r.Authenticate = true;
            return conn->Send(std::move(r));
        }
    }

    boost::json::array inputs;
    inputs.reserve(target.Params.size());
    std::vector<rtl::TBytes> inputBytes; // the byte arrays of the body, apart (TryParseRequestJson)
    for (auto& p : target.Params)
        inputs.emplace_back(boost::json::string_view(p.data(), p.size()));
    if (req.method() == http::verb::post || req.method() == http::verb::put) {
        boost::json::array body;
        std::string error;
        if (!rest::ParseBodyParameters(req.body(), body, error, &inputBytes)) {
            Reply r = JsonReply(http::status::bad_request, ErrorBody("JSON inválido no corpo da requisição: " + error));
            r.Pragma = PragmaOf(session);
            return conn->Send(std::move(r));
        }
        for (auto& v : body)
            inputs.push_back(std::move(v));
    }

    session->Serialize(
        detail::Track(inflight, [this, s, authManager, conn, session, cls = std::move(target.ClassName),
                                 method = std::move(method),
                                 inputs = std::move(inputs), inputBytes = std::move(inputBytes)] {
            if (listener.Stopping())
                return;
            detail::CallOutcome outcome =
                detail::ServerAccess::Call(*s, authManager, session, cls, method, inputs, &inputBytes);
            conn->Send(Answer(session, std::move(outcome), conn->TakeBodyBuffer()));
        }),
        detail::ServerAccess::Poster(*s), true);
}

Reply TDSHTTPService::Impl::Answer(const std::shared_ptr<TDSSession>& session, detail::CallOutcome outcome,
                                   std::string buffer)
{
    Reply r;
    switch (outcome.Status) {
    case detail::CallStatus::Ok: {
        boost::json::value result(std::move(outcome.Result));
        TDSHTTPResponse response;
        bool handled = false;
        if (owner.OnFormatResult) {
            try {
                ScopedCallSession scope(*session);
                owner.OnFormatResult(result, response, handled);
            } catch (const std::exception& e) {
                if (TDSServer* s = server.load(std::memory_order_acquire))
                    detail::ServerAccess::ReportError(*s, session, e);
                r = JsonReply(http::status::internal_server_error, ErrorBody(e.what()));
                r.Pragma = PragmaOf(session);
                return r;
            }
        }
        if (response.ContentType != kJsonType)
            r.ContentType = std::move(response.ContentType);
        if (handled && response.ContentSet) {
            r.Body = std::move(response.Content);
        } else {
            // {"result":<value>} written as the object of one member would be, without building it.
            if (!handled)
                buffer.append("{\"result\":");
            SerializeJsonTo(buffer, result, outcome.Bytes);
            if (!handled)
                buffer.push_back('}');
            r.Body = std::move(buffer);
        }
        break;
    }
    case detail::CallStatus::SessionClosed:
        return JsonReply(http::status::forbidden, SessionExpiredBody);
    case detail::CallStatus::NotFound:
        r = JsonReply(http::status::not_found, ErrorBody(outcome.Error));
        break;
    case detail::CallStatus::Forbidden:
        r = JsonReply(http::status::forbidden, ErrorBody(outcome.Error));
        break;
    case detail::CallStatus::Failed:
        r = JsonReply(http::status::internal_server_error, ErrorBody(outcome.Error));
        break;
    }
    r.Pragma = PragmaOf(session);
    return r;
}

// ---------------------------------------------------------------------------------------------------

TDSHTTPService::TDSHTTPService(TDSServer& server) : impl_(std::make_unique<Impl>(*this, server)) {}

TDSHTTPService::~TDSHTTPService() = default;

void TDSHTTPService::SetPort(std::uint16_t port)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->port = port;
}

std::uint16_t TDSHTTPService::Port() const
{
    if (impl_->active)
        return impl_->listener.BoundPort();
    std::lock_guard lock(impl_->configMutex);
    return impl_->port;
}

void TDSHTTPService::SetBindAddress(std::string address)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->bindAddress = std::move(address);
}

void TDSHTTPService::SetAuthenticationManager(TDSAuthenticationManager* auth)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->auth = auth;
}

void TDSHTTPService::SetMaxBodySize(std::size_t bytes)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxBody = bytes;
}

void TDSHTTPService::SetMaxHeaderSize(std::size_t bytes)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxHeader = bytes;
}

void TDSHTTPService::SetIoThreads(int threads)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->ioThreads = std::max(1, threads);
}

void TDSHTTPService::SetMaxHelperThreads(int threads)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxHelpers = std::max(1, threads);
}

void TDSHTTPService::SetMaxConnections(std::size_t connections)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->maxConnections = std::max<std::size_t>(1, connections);
}

void TDSHTTPService::SetTimeouts(const Timeouts& t)
{
    std::lock_guard lock(impl_->configMutex);
    impl_->timeouts = t;
}

void TDSHTTPService::Start() { impl_->Start(); }

void TDSHTTPService::Stop() { impl_->Stop(); }

bool TDSHTTPService::Active() const { return impl_->active; }

} // namespace rpc
