// The floor of the agency look-up load test: a server that answers TSMEvento.SeccionamentoSetText
// and nothing else, doing only what the answer needs. Same wire as korvane-servidor:
//   REST  GET /datasnap/rest/TSMEvento/SeccionamentoSetText/<Text>//  with Basic credentials on the
//         first call and the Pragma's dssession afterwards; the body is the data packet as a JSON
//         array of byte numbers (the first element of the result, as the server's format hook gives).
//   TCP   4-byte big-endian length + JSON: {"connect":{…}} answered {"session":"<id>"}, then
//         {"execute":{"TSMEvento.SeccionamentoSetText":[Text, Filtro]}} answered {"result":[[…]]}.
// Like the server: 32 network threads per transport, each connection on one of them, its call run
// on the thread that read it; one MariaDB connection per client connection with the statement
// prepared once, the packet written by the platform's packet writer straight from the fetched row.
//
//   bench_peer_server --http-port P --tcp-port P --user U --password W [--threads N]
//
// The database comes from KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD (schema ZGV). Prints
// "ready" on its standard output once both ports listen.
#include "bench/peer/Consulta.h"
#include "bench/peer/JsonBytes.h"
#include "platform/data/DataPacket.h"
#include "platform/db/TypeMapping.h"
#include "platform/rtl/Base64.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <mysql.h>
#include <sys/prctl.h>

#include <csignal>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Answers a single agency look-up over HTTP and over length-framed JSON, to measure the least work
// that reply can cost. main fills the settings, opens one acceptor per transport, and Accept hands
// each socket to an io_context run by one thread. A connection then loops through read, Answer and
// write on that thread, with one request in progress at a time, so its members need no locks.
// Answer opens the connection's LookUp on first need, runs the prepared statement and appends the
// packet's bytes to the reply. Threads share the session table, guarded by its mutex, and the
// settings, which must be complete before the threads start.
constexpr std::string_view kPath = "/datasnap/rest/TSMEvento/SeccionamentoSetText/";
constexpr std::string_view kMethod = "TSMEvento.SeccionamentoSetText";
// Twenty minutes, counted from the session's last accepted call and not from its opening.
constexpr long long kSessionTimeoutMs = 1200000;

// Written by main before any network thread runs and only read afterwards, which is why there is
// no lock. A change at run time would need one.
struct Settings {
    std::string dbHost, dbUser, dbPassword;
    unsigned dbPort = 0;
    std::string basic; // the whole Authorization value that is admitted
} settings;

// Sessions of the REST side: name → last activity. Any connection may carry any session.
class Sessions {
public:
    // Names are three random groups joined by dots, such as 52.901344.7. The lock covers the
    // generator as well as the map, since both change here.
    std::string Open()
    {
        std::uniform_int_distribution<std::uint32_t> group(1, 999999);
        std::lock_guard lock(mutex_);
        for (;;) {
            std::string name = std::to_string(group(random_)) + "." + std::to_string(group(random_)) + "." +
                               std::to_string(group(random_));
            // emplace refuses a name already in the map, so a duplicate draw goes round the loop
            // again instead of taking over another client's session.
            if (last_.emplace(name, Clock::now()).second) return name;
        }
    }
    // The milliseconds the session had left before this call renewed it; -1 when unknown or expired.
    long long Touch(const std::string& name)
    {
        const auto now = Clock::now();
        std::lock_guard lock(mutex_);
        auto it = last_.find(name);
        if (it == last_.end()) return -1;
        // A session last used 200000 ms ago has 1200000 - 200000 = 1000000 left. That figure is
        // returned, although the next line but two restores the full period.
        const long long left =
            kSessionTimeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(now - it->second).count();
        // An expired session is not renewed: its old time stays in place, so later calls with the
        // same name get -1 too.
        if (left <= 0) return -1;
        it->second = now;
        return left;
    }

private:
    std::mutex mutex_;
    std::mt19937 random_{std::random_device{}()};
    std::unordered_map<std::string, Clock::time_point> last_;
} sessions;

// The look-up on one MariaDB connection: the statement prepared once, the row fetched into fixed
// buffers, the packet written into a buffer that is kept.
class LookUp {
public:
    LookUp()
    {
        m_ = mysql_init(nullptr);
        mysql_optionsv(m_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        // Forces TCP even when the host is "localhost", which the client library would otherwise
        // reach through a Unix socket. Options have to be set before mysql_real_connect to take
        // effect.
        unsigned protocol = MYSQL_PROTOCOL_TCP;
        mysql_optionsv(m_, MYSQL_OPT_PROTOCOL, &protocol);
        if (!mysql_real_connect(m_, settings.dbHost.c_str(), settings.dbUser.c_str(), settings.dbPassword.c_str(),
                                "ZGV", settings.dbPort, nullptr, CLIENT_FOUND_ROWS))
            throw std::runtime_error(mysql_error(m_));
        st_ = mysql_stmt_init(m_);
        if (mysql_stmt_prepare(st_, carga::kSqlSeccionamento, std::strlen(carga::kSqlSeccionamento)))
            throw std::runtime_error(mysql_stmt_error(st_));
        // The parameter is bound once to codigo_ and codigoLen_. Run only rewrites their contents,
        // so neither may move while the statement lives.
        param_.buffer_type = MYSQL_TYPE_STRING;
        param_.buffer = codigo_;
        param_.length = &codigoLen_;
        mysql_stmt_bind_param(st_, &param_);

        // The packet's fields from the result's metadata, as the server maps them for a read.
        MYSQL_RES* meta = mysql_stmt_result_metadata(st_);
        const unsigned n = mysql_num_fields(meta);
        MYSQL_FIELD* f = mysql_fetch_fields(meta);
        // Sized before the loop because the binds below store addresses inside the elements of
        // cols_. Growing cols_ later would leave them pointing at freed memory.
        cols_.resize(n);
        binds_.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            db::ColumnMeta cm;
            cm.type = static_cast<db::ColumnType>(f[i].type);
            cm.flags = f[i].flags;
            cm.length = f[i].length;
            cm.decimals = f[i].decimals;
            cm.charsetnr = f[i].charsetnr;
            const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f[i].charsetnr);
            // Bytes per character: 1 for binary columns and for character sets the library does
            // not know or gives no width for, otherwise the set's own maximum, such as 4 for
            // utf8mb4.
            cm.mbmaxlen = f[i].charsetnr == db::kBinaryCharset || !cs || !cs->char_maxlen ? 1 : cs->char_maxlen;
            cm.hasTable = f[i].org_table_length > 0;
            // The read connection does not name its character set: texts are 8-bit strings.
            const db::MappedColumn mc = db::MapColumn(std::string(f[i].name, f[i].name_length), cm, false);
            data::packet::PacketField pf;
            pf.Name = mc.def.Name;
            // An auto-increment key is presented as a plain integer, so it takes the integer path
            // for its size, buffer and bind below.
            pf.DataType = mc.def.DataType == data::ftAutoInc ? data::ftInteger : mc.def.DataType;
            pf.Size = pf.DataType == data::ftInteger ? 0 : mc.def.Size;
            Column& c = cols_[i];
            c.integer = pf.DataType == data::ftInteger;
            // Run converts just these two kinds, so a query changed to return a date or a decimal
            // stops here, at opening, instead of yielding a wrong packet.
            if (!c.integer && mc.storage != db::Storage::Text)
                throw std::runtime_error("column " + pf.Name + ": only integers and texts are handled");
            fields_.push_back(std::move(pf));
            // Integers need 8 bytes because they are fetched as LONGLONG whatever the column's
            // width. Texts get the column's maximum length in bytes plus one: a length of 240
            // gives 241.
            c.buffer.resize(c.integer ? 8 : f[i].length + 1);
            MYSQL_BIND& b = binds_[i];
            b.buffer_type = c.integer ? MYSQL_TYPE_LONGLONG : MYSQL_TYPE_STRING;
            b.buffer = c.buffer.data();
            b.buffer_length = c.buffer.size();
            b.length = &c.length;
            b.is_null = &c.isNull;
            b.error = &c.error;
        }
        mysql_free_result(meta);
        // The result binding also lasts across executions, so each Run only executes and fetches.
        mysql_stmt_bind_result(st_, binds_.data());
        rows_.resize(1);
    }
    ~LookUp()
    {
        mysql_stmt_close(st_);
        mysql_close(m_);
    }
    // A copy would share the connection handles, closing them twice, and its binds would still
    // point into the first object's buffers.
    LookUp(const LookUp&) = delete;
    LookUp& operator=(const LookUp&) = delete;

    // The packet of the agency whose code is `text` padded with zeros to 4 characters; nullptr with
    // the error in `error`.
    const rtl::TBytes* Run(std::string_view text, std::string& error)
    {
        // "12" becomes "0012" and an empty text "0000", while four characters or more are left as
        // they are.
        const std::size_t pad = text.size() < 4 ? 4 - text.size() : 0;
        // Checked before anything is written to the fixed buffer: 64 bytes still fit, 65 are
        // refused without touching the database.
        if (pad + text.size() > sizeof codigo_) {
            error = "código longo demais";
            return nullptr;
        }
        std::memset(codigo_, '0', pad);
        std::memcpy(codigo_ + pad, text.data(), text.size());
        codigoLen_ = pad + text.size();
        // Storing the result brings all rows to the client at once, which leaves the connection
        // free for the next execution.
        if (mysql_stmt_execute(st_) || mysql_stmt_store_result(st_)) {
            error = mysql_stmt_error(st_);
            return nullptr;
        }
        std::size_t n = 0;
        while (mysql_stmt_fetch(st_) == 0) {
            // Rows left from earlier calls are filled again, and a new one is added only when the
            // result is longer than what is kept.
            if (n == rows_.size()) rows_.emplace_back();
            auto& values = rows_[n++].Values;
            values.resize(cols_.size());
            for (std::size_t i = 0; i < cols_.size(); ++i) {
                const Column& c = cols_[i];
                if (c.isNull) {
                    values[i] = rtl::Null;
                } else if (c.integer) {
                    long long v;
                    // Copied out bytewise because the buffer is an array of char, which may not be
                    // read through a long long pointer.
                    std::memcpy(&v, c.buffer.data(), 8);
                    values[i] = static_cast<int>(v);
                } else {
                    // The length reported is that of the whole value, which can exceed the buffer,
                    // so the view is cut to the bytes really held.
                    values[i] = std::string_view(c.buffer.data(), std::min<unsigned long>(c.length, c.buffer.size()));
                }
            }
        }
        mysql_stmt_free_result(st_);
        const std::size_t kept = rows_.size();
        // The writer is given the whole of rows_, so it must hold exactly the n rows of this
        // result. After a three-row answer, a one-row answer would otherwise carry two stale rows.
        rows_.resize(n);
        packet_.clear();
        data::packet::WriteBinary(fields_, rows_, false, packet_);
        // Goes back to the earlier number of rows and to at least one, also after an empty result.
        // Rows cut off above return as empty ones, and their Values are sized again when next
        // used.
        rows_.resize(std::max<std::size_t>(kept, 1));
        // The pointer is to a member that the next Run overwrites, so the caller must copy the
        // bytes out before calling again.
        return &packet_;
    }

private:
    struct Column {
        std::vector<char> buffer;
        unsigned long length = 0;
        my_bool isNull = 0, error = 0;
        bool integer = false;
    };
    MYSQL* m_ = nullptr;
    MYSQL_STMT* st_ = nullptr;
    char codigo_[64]{};
    unsigned long codigoLen_ = 0;
    MYSQL_BIND param_{};
    std::vector<Column> cols_;
    std::vector<MYSQL_BIND> binds_;
    std::vector<data::packet::PacketField> fields_;
    data::packet::PacketRows rows_;
    rtl::TBytes packet_;
};

// The connection's look-up, opened on its first call; false with the error when the database refuses.
bool Open(std::unique_ptr<LookUp>& lookUp, std::string& error)
{
    // A failed opening leaves the pointer null, so the connection's next request tries the
    // database again.
    if (lookUp) return true;
    try {
        lookUp = std::make_unique<LookUp>();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        std::fprintf(stderr, "bench_peer_server: %s\n", e.what());
        return false;
    }
}

// The network threads of one transport: one io_context each, connections handed out in turn.
class Network {
public:
    explicit Network(int threads)
    {
        // Held by pointer because an io_context cannot be moved, and acceptors and sockets keep
        // references to theirs.
        for (int i = 0; i < threads; ++i) contexts_.push_back(std::make_unique<asio::io_context>());
    }
    // The counter has no lock: it is used by Accept alone, first on the main thread before Run and
    // then on the thread of the acceptor's context. Calling it from elsewhere would be a race.
    asio::io_context& Next() { return *contexts_[next_++ % contexts_.size()]; }
    asio::io_context& First() { return *contexts_.front(); }
    void Run()
    {
        for (auto& c : contexts_)
            threads_.emplace_back([c = c.get()] {
                // Without the guard run() would return as soon as its context had nothing pending,
                // and connections assigned to it later would never be served.
                auto work = asio::make_work_guard(*c);
                c->run();
            });
    }
    void Join()
    {
        // Nothing here releases the guards or stops the contexts, so this wait holds main, and the
        // acceptors and networks living in it, for the life of the process.
        for (auto& t : threads_) t.join();
    }

private:
    std::vector<std::unique_ptr<asio::io_context>> contexts_;
    std::vector<std::thread> threads_;
    std::size_t next_ = 0;
};

// Percent-decoding of one path segment; false on a bad escape.
bool Decode(std::string_view in, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Everything but '%' is copied as it is, including '+', which does not stand for a space
        // in a path.
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both hex digits must be present: "%41" decodes to "A", while "%4" at the end of the
        // segment is refused.
        if (i + 2 >= in.size()) return false;
        auto hex = [](char c) {
            // Setting bit 32 turns A-F into a-f, so one range test serves both cases. Digits are
            // tested on the unchanged character.
            const char l = static_cast<char>(c | 32);
            return c >= '0' && c <= '9' ? c - '0' : l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
        };
        const int h = hex(in[i + 1]), l = hex(in[i + 2]);
        if (h < 0 || l < 0) return false;
        out += static_cast<char>(h * 16 + l);
        i += 2;
    }
    return true;
}

// The object lives through the shared pointer captured by its pending read or write. When a
// handler returns without starting another operation, the last reference goes, closing the socket
// and the database connection.
class RestConnection : public std::enable_shared_from_this<RestConnection> {
public:
    explicit RestConnection(tcp::socket s) : socket_(std::move(s)) {}
    void Start() { Read(); }

private:
    void Read()
    {
        // A Beast parser serves one message only, so each request gets a new one. buffer_ is kept,
        // since it may already hold the first bytes of the following request.
        parser_.emplace();
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec) self->Answer();
        });
    }

    void Answer()
    {
        const auto& req = parser_->get();
        keepAlive_ = req.keep_alive();
        body_.clear();
        pragma_.clear();
        unsigned status = 200;
        // The session: the Pragma's, or a new one for admitted Basic credentials.
        std::string_view sid;
        if (auto p = req.find(http::field::pragma); p != req.end()) {
            std::string_view v(p->value().data(), p->value().size());
            if (auto a = v.find("dssession="); a != std::string_view::npos) {
                // Skips the 10 characters of "dssession=" and reads up to a comma or the end:
                // "dssession=1.2.3,dssessionexpires=5" gives "1.2.3".
                v.remove_prefix(a + 10);
                sid = v.substr(0, v.find(','));
            }
        }
        long long left = 0;
        // A session name takes precedence over credentials: an expired one gets 403 even if the
        // request also carries a valid Authorization header.
        if (!sid.empty()) {
            session_.assign(sid);
            left = sessions.Touch(session_);
            if (left < 0) status = 403, body_ = R"({"SessionExpired":"Session has expired"})";
        } else {
            auto a = req.find(http::field::authorization);
            if (a == req.end() || std::string_view(a->value().data(), a->value().size()) != settings.basic) {
                status = 401;
            } else {
                session_ = sessions.Open();
                left = kSessionTimeoutMs;
            }
        }
        if (status == 200) {
            // /datasnap/rest/TSMEvento/SeccionamentoSetText/<Text>/<Filtro>/
            std::string_view t(req.target().data(), req.target().size());
            t = t.substr(0, t.find('?'));
            // The search starts after the prefix. For a target ending in
            // "SeccionamentoSetText/12//" the text is "12" and the rest, from fim on, is "//". The
            // prefix test comes first in the next condition, so the substr calls see valid
            // positions.
            const std::size_t fim = t.find('/', kPath.size());
            if (!t.starts_with(kPath) || fim == std::string_view::npos || !Decode(t.substr(kPath.size(), fim - kPath.size()), text_)) {
                status = 404, body_ = R"({"error":"Recurso não encontrado"})";
            } else if (t.substr(fim) != "//" && t.substr(fim) != "/" && t.substr(fim) != "///") {
                status = 500, body_ = R"({"error":"Filtro não suportado"})";
            } else {
                std::string error;
                if (const rtl::TBytes* packet = Open(lookUp_, error) ? lookUp_->Run(text_, error) : nullptr)
                    carga::AppendJsonArray(body_, *packet);
                else
                    status = 500, body_ = R"({"error":"falha"})";
            }
            // Set for each request that passed the session check, so a 404 or 500 decided in this
            // block still tells the client its session, while 401 and 403 do not.
            pragma_ = "dssession=" + session_ + ",dssessionexpires=" + std::to_string(left);
        }
        head_ = "HTTP/1.1 ";
        head_ += status == 200 ? "200 OK" : status == 401 ? "401 Unauthorized" : status == 403 ? "403 Forbidden"
                                        : status == 404 ? "404 Not Found" : "500 Internal Server Error";
        head_ += "\r\n";
        if (status == 401) head_ += "WWW-Authenticate: Basic realm=\"REST\"\r\n";
        else head_ += "Content-Type: application/json\r\n";
        if (!pragma_.empty()) head_ += "Pragma: " + pragma_ + "\r\n";
        if (!keepAlive_) head_ += "Connection: close\r\n";
        head_ += "Content-Length: " + std::to_string(body_.size()) + "\r\n\r\n";
        // The buffers only refer to head_ and body_, which are members so that they outlive this
        // function until the write has finished.
        const std::array<asio::const_buffer, 2> out{asio::buffer(head_), asio::buffer(body_)};
        asio::async_write(socket_, out, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            // The next request is read only after this reply is sent, so Answer may reuse the
            // strings and the parser freely.
            if (!ec && self->keepAlive_) self->Read();
        });
    }

    tcp::socket socket_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool keepAlive_ = true;
    std::string session_, text_, head_, body_, pragma_;
    std::unique_ptr<LookUp> lookUp_;
};

// Kept alive by its handlers in the same way as the REST connection. Here the state of the
// conversation is connected_: the first message must be an accepted connect, and later ones are
// taken as calls.
class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    explicit TcpConnection(tcp::socket s) : socket_(std::move(s)) {}
    void Start() { ReadHeader(); }

private:
    void ReadHeader()
    {
        asio::async_read(socket_, asio::buffer(header_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            // The length comes most significant byte first: the bytes 0, 0, 1, 44 mean 1 * 256 +
            // 44 = 300.
            const std::uint32_t n = (std::uint32_t{self->header_[0]} << 24) | (std::uint32_t{self->header_[1]} << 16) |
                                    (std::uint32_t{self->header_[2]} << 8) | self->header_[3];
            // Checked before the buffer is sized, so a length above 8 MiB allocates nothing and
            // the connection ends without a reply.
            if (n > 8 * 1024 * 1024) return;
            self->message_.resize(n);
            asio::async_read(self->socket_, asio::buffer(self->message_), [self](beast::error_code ec2, std::size_t) {
                if (!ec2) self->Answer();
            });
        });
    }

    void Answer()
    {
        // Keeps the first four bytes for the length, which is known only once the JSON behind them
        // is complete.
        out_.assign(4, '\0');
        bool close = false;
        boost::system::error_code ec;
        // With an error code the parser does not throw on malformed text. o is then null and the
        // message falls into the refusal of the current state.
        const boost::json::value msg = boost::json::parse(message_, ec);
        const boost::json::object* o = ec ? nullptr : msg.if_object();
        if (!connected_) {
            // The connect message: admitted when it names the station, its address and system.
            const boost::json::object* c = o ? o->if_contains("connect") ? o->at("connect").if_object() : nullptr : nullptr;
            auto filled = [&](const char* k) {
                const boost::json::value* v = c ? c->if_contains(k) : nullptr;
                return v && v->is_string() && !v->get_string().empty();
            };
            if (filled("DSEstacao") && filled("DSIp") && filled("DSVersaoSO")) {
                connected_ = true;
                out_ += R"({"session":")" + sessions.Open() + "\"}";
            } else {
                out_ += R"({"error":"Conexão não autorizada."})";
                // A refused connect is still answered and the connection is dropped after the
                // write. An unsupported call, by contrast, leaves it open.
                close = true;
            }
        } else {
            const boost::json::object* e = o ? o->if_contains("execute") ? o->at("execute").if_object() : nullptr : nullptr;
            const boost::json::array* args = nullptr;
            // The object must hold exactly one call, of this method. Otherwise args stays null and
            // the next test refuses it.
            if (e && e->size() == 1 && e->begin()->key() == kMethod) args = e->begin()->value().if_array();
            if (!args || args->size() != 2 || !(*args)[0].is_string() || !(*args)[1].is_string() ||
                !(*args)[1].get_string().empty()) {
                out_ += R"({"error":"Método não suportado"})";
            } else {
                std::string error;
                const auto& text = (*args)[0].get_string();
                if (const rtl::TBytes* packet =
                        Open(lookUp_, error) ? lookUp_->Run(std::string_view(text.data(), text.size()), error) : nullptr) {
                    // The packet is the first element of the result list, so its byte array sits
                    // inside another pair of brackets.
                    out_ += R"({"result":[)";
                    carga::AppendJsonArray(out_, *packet);
                    out_ += "]}";
                } else {
                    out_ += R"({"error":"falha"})";
                }
            }
        }
        const std::uint32_t n = static_cast<std::uint32_t>(out_.size() - 4);
        // The shifts run 24, 16, 8, 0, the reverse of ReadHeader, and the four prefix bytes are
        // not counted in n.
        for (int i = 0; i < 4; ++i) out_[static_cast<std::size_t>(i)] = static_cast<char>(n >> (24 - 8 * i));
        asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this(), close](beast::error_code ec2, std::size_t) {
            if (!ec2 && !close) self->ReadHeader();
        });
    }

    tcp::socket socket_;
    std::array<unsigned char, 4> header_{};
    std::string message_, out_;
    bool connected_ = false;
    std::unique_ptr<LookUp> lookUp_;
};

// Accepts one socket and calls itself again from the handler, so one accept is pending per
// acceptor. The handler holds references to the acceptor and the network, which must outlive it.
template <class Connection>
void Accept(tcp::acceptor& acceptor, Network& net)
{
    // Chosen before the accept because the socket is created on this context and cannot be moved
    // to another thread's afterwards.
    asio::io_context& context = net.Next();
    acceptor.async_accept(context, [&acceptor, &net, &context](beast::error_code ec, tcp::socket s) {
        if (!ec) {
            // Turns off Nagle's algorithm, so small replies are not held back, which would distort
            // the measured latency.
            s.set_option(tcp::no_delay(true), ec);
            // The connection starts on its own thread.
            asio::post(context, [c = std::make_shared<Connection>(std::move(s))] { c->Start(); });
        }
        // Repeated after a failed accept too; otherwise one error would end the accepting of
        // clients on this port.
        Accept<Connection>(acceptor, net);
    });
}

// An empty value counts as missing. It exits the process, so it belongs in start-up, before
// threads run.
const char* Env(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v) {
        std::fprintf(stderr, "bench_peer_server: %s is not set\n", name);
        std::exit(2);
    }
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    int httpPort = -1, tcpPort = -1, threads = 32;
    std::string user, password;
    // Arguments are read in pairs: an unknown name is skipped with its value, and a last name
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--http-port") httpPort = std::atoi(argv[i + 1]);
        else if (a == "--tcp-port") tcpPort = std::atoi(argv[i + 1]);
        else if (a == "--threads") threads = std::atoi(argv[i + 1]);
        else if (a == "--user") user = argv[i + 1];
        else if (a == "--password") password = argv[i + 1];
    }
    if (httpPort < 0 || tcpPort < 0 || user.empty() || threads < 1) {
        std::fprintf(stderr, "usage: bench_peer_server --http-port P --tcp-port P --user U --password W [--threads N]\n");
        return 2;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL); // ends with the load test that started it
    settings.dbHost = Env("KORVANE_TEST_DB_HOST");
    settings.dbPort = static_cast<unsigned>(std::atoi(Env("KORVANE_TEST_DB_PORT")));
    settings.dbUser = Env("KORVANE_TEST_DB_USER");
    // Read without Env because a database user may have no password: unset and empty both mean
    // none.
    settings.dbPassword = std::getenv("KORVANE_TEST_DB_PASSWORD") ? std::getenv("KORVANE_TEST_DB_PASSWORD") : "";
    // Encoded once here so that each request needs only a string comparison and no decoding.
    settings.basic = "Basic " + rtl::EncodeBase64(user + ":" + password);
    // Has to come before the threads, because the library's first initialisation is not
    // thread-safe and mysql_init would otherwise trigger it from several at once.
    mysql_library_init(0, nullptr, nullptr);

    Network rest(threads), tcpNet(threads);
    const auto loopback = asio::ip::make_address("127.0.0.1");
    // The constructor already binds and listens, throwing if the port is taken, so both ports are
    // open by the time "ready" is printed.
    tcp::acceptor restAcceptor(rest.First(), {loopback, static_cast<unsigned short>(httpPort)});
    tcp::acceptor tcpAcceptor(tcpNet.First(), {loopback, static_cast<unsigned short>(tcpPort)});
    // The first accepts are queued before Run, while only this thread touches the contexts and
    // their counter.
    Accept<RestConnection>(restAcceptor, rest);
    Accept<TcpConnection>(tcpAcceptor, tcpNet);
    rest.Run();
    tcpNet.Run();
    std::printf("ready\n");
    // Standard output is fully buffered when it goes to a pipe, so without the flush a waiting
    // parent process would not see the line.
    std::fflush(stdout);
    rest.Join();
    tcpNet.Join();
    return 0;
}
