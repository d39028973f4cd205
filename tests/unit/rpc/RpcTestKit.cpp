#include "RpcTestKit.h"

#include "platform/rpc/Convert.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

namespace rpctest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

std::atomic<int> TSMTeste::Alive{0};
Concurrency TSMTeste::SlowCalls;

void TSMTeste::Falha(const std::string& message) { throw rtl::EConvertError(message); }

bool TSMTeste::Saidas(std::int32_t a, std::int32_t& b, rpc::Out<std::string>& c, std::string& d)
{
    b += a;
    c = "saída";
    d += "!";
    return a > 0;
}

std::int32_t TSMTeste::Lento(std::int32_t ms)
{
    SlowCalls.Enter();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    SlowCalls.Leave();
    return ms;
}

std::string TSMTeste::Juntar(const std::string& a, std::int32_t n, const boost::json::object& o)
{
    return a + ":" + std::to_string(n) + ":" + rpc::SerializeJson(o);
}

void RegisterTestClass(rpc::TDSServer& server)
{
    rpc::TDSServerClass::Create<TSMTeste>(server, "DSCTeste", "TSMTeste")
        .Method("Eco", &TSMTeste::Eco, {"Texto"})
        .Method("Falha", &TSMTeste::Falha, {"Mensagem"})
        .Method("Saidas", &TSMTeste::Saidas, {"A", "B", "C", "D"})
        .Method("Sessao", &TSMTeste::Sessao, {})
        .Method("Contador", &TSMTeste::Contador, {})
        .Method("Lento", &TSMTeste::Lento, {"Ms"})
        .Method("Gravar", &TSMTeste::Gravar, {"S"})
        .Method("updateGravar", &TSMTeste::updateGravar, {"S"})
        .Method("acceptGravar", &TSMTeste::acceptGravar, {"S"})
        .Method("cancelGravar", &TSMTeste::cancelGravar, {"S"})
        .Method("Juntar", &TSMTeste::Juntar, {"A", "N", "O"})
        .Method("Pacote", &TSMTeste::Pacote, {"N"})
        .Method("Devolver", &TSMTeste::Devolver, {"V", "S", "VOut", "SOut"});
}

rtl::Variant TSMTeste::Pacote(std::int32_t n)
{
    rtl::TBytes b(static_cast<std::size_t>(std::max(0, n)));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return rtl::Variant(std::move(b));
}

rtl::Variant TSMTeste::Devolver(const rtl::Variant& v, const std::string& s, rpc::Out<rtl::Variant>& vOut,
                                rpc::Out<std::string>& sOut)
{
    vOut = v;
    sOut = s;
    return v;
}

// ---------------------------------------------------------------------------------------------------

TestServer::TestServer()
{
    RegisterTestClass(server);
    server.SetPoolSize(8);
    auth.OnUserAuthenticate = [this](const std::string& protocol, const std::string&, const std::string& user,
                                     const std::string& password, bool& valid, std::vector<std::string>&) {
        {
            std::lock_guard lock(mutex);
            authProtocols.push_back(protocol);
        }
        if (protocol == "datasnap")
            valid = user == "web" && password == "senha";
        else
            valid = password != "errada";
    };
    server.OnConnect = [this](rpc::TDSConnectEventObject& e) {
        std::string station = e.Session->GetData("DSEstacao");
        {
            std::lock_guard lock(mutex);
            connected.push_back(e.Session->Name());
            stationOf[e.Session->Name()] = station;
        }
        if (station == "recusar")
            sessions.CloseSession(e.Session->Name());
    };
    server.OnDisconnect = [this](rpc::TDSConnectEventObject& e) {
        std::lock_guard lock(mutex);
        disconnected.push_back(e.Session->Name());
    };
    server.OnError = [this](rpc::TDSErrorEventObject& e) {
        std::lock_guard lock(mutex);
        errors.push_back(e.ClassName + ": " + e.Message);
    };
    listener_ = sessions.AddSessionEvent([this](const rpc::TDSSession& s, rpc::TDSSessionEventType ev) {
        if (ev == rpc::TDSSessionEventType::SessionClose) {
            std::lock_guard lock(mutex);
            closed.push_back(s.Name());
        }
    });
    tcp.OnConnect = [this](rpc::TDSTCPConnectEventObject& e) {
        e.Connection->EnableKeepAlive(10000, 100);
        std::lock_guard lock(mutex);
        tcpConnects.push_back(e.Connection->ChannelInfo().ClientAddress);
    };
    tcp.OnDisconnect = [this](rpc::TDSTCPConnectEventObject& e) {
        std::lock_guard lock(mutex);
        tcpDisconnects.push_back(e.Connection->ChannelInfo().SessionId);
    };
    http.SetBindAddress("127.0.0.1");
    http.SetPort(0);
    http.SetAuthenticationManager(&auth);
    tcp.SetBindAddress("127.0.0.1");
    tcp.SetPort(0);
    tcp.SetAuthenticationManager(&auth);
    tcp.SetKeepAliveEnablement(rpc::TKeepAliveEnablement::kaEnabled);
    tcp.SetKeepAliveTime(1000);
    server.Start();
    http.Start();
}

TestServer::~TestServer()
{
    server.Stop();
    sessions.RemoveSessionEvent(listener_);
}

// ---------------------------------------------------------------------------------------------------

struct HttpClient::Impl {
    asio::io_context io;
    beast::tcp_stream stream{io};
    beast::flat_buffer buffer;
    bool open = false;
};

HttpClient::HttpClient(std::uint16_t port) : impl_(std::make_unique<Impl>())
{
    impl_->stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    impl_->open = true;
}

HttpClient::~HttpClient()
{
    beast::error_code ec;
    impl_->stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
}

bool HttpClient::Open() const { return impl_->open; }

HttpReply HttpClient::Request(const std::string& verb, const std::string& target, const std::string& body,
                              const std::vector<std::pair<std::string, std::string>>& headers)
{
    http::request<http::string_body> req(http::string_to_verb(verb), target, 11);
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "text/plain;charset=UTF-8");
    for (auto& [k, v] : headers)
        req.set(k, v);
    req.body() = body;
    req.prepare_payload();
    impl_->stream.expires_after(std::chrono::seconds(10));
    http::write(impl_->stream, req);
    http::response<http::string_body> res;
    http::read(impl_->stream, impl_->buffer, res);
    HttpReply r;
    r.status = static_cast<int>(res.result_int());
    r.body = res.body();
    for (auto& f : res) {
        std::string name(f.name_string());
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.headers[name] = std::string(f.value());
    }
    if (!res.keep_alive())
        impl_->open = false;
    return r;
}

std::string BasicAuth(const std::string& user, const std::string& password)
{
    return "Basic " + rtl::EncodeBase64(user + ":" + password);
}

std::pair<std::string, std::string> PragmaFor(const std::string& session)
{
    return {"Pragma", "dssession=" + session};
}

std::string SessionOf(const HttpReply& r)
{
    std::string p = r.Header("pragma");
    auto start = p.find("dssession=");
    if (start == std::string::npos)
        return {};
    start += 10;
    return p.substr(start, p.find(',', start) - start);
}

// ---------------------------------------------------------------------------------------------------

TcpClient::TcpClient(std::uint16_t port)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("connect failed");
}

TcpClient::~TcpClient() { Close(); }

void TcpClient::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void TcpClient::SendRaw(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

void TcpClient::Send(const std::string& json) { SendRaw(rpc::EncodeFrame(json)); }

bool TcpClient::ReadExact(char* p, std::size_t n, int timeoutMs)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t got = 0;
    while (got < n) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        if (left <= 0)
            return false;
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, left) <= 0)
            return false;
        ssize_t r = ::recv(fd_, p + got, n - got, 0);
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

std::optional<std::string> TcpClient::Receive(int timeoutMs)
{
    unsigned char header[4];
    if (!ReadExact(reinterpret_cast<char*>(header), 4, timeoutMs))
        return std::nullopt;
    std::string body(rpc::DecodeFrameLength(header), '\0');
    if (!ReadExact(body.data(), body.size(), timeoutMs))
        return std::nullopt;
    return body;
}

bool TcpClient::ClosedByServer(int timeoutMs)
{
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0)
        return false;
    char c;
    return ::recv(fd_, &c, 1, MSG_PEEK) == 0;
}

std::optional<std::string> TcpClient::Connect(const std::map<std::string, std::string>& overrides)
{
    std::map<std::string, std::string> props = {{"DSEstacao", "CAIXA-01"},  {"DSIp", "10.0.0.5"},
                                                {"DSVersao", "3.1.0"},      {"DSVersaoSO", "Windows 10"},
                                                {"DSAuthenticationUser", "12"}, {"DSAuthenticationPassword", ""}};
    for (auto& [k, v] : overrides)
        props[k] = v;
    boost::json::object p;
    for (auto& [k, v] : props)
        p[k] = v;
    boost::json::object msg;
    msg["connect"] = std::move(p);
    Send(rpc::SerializeJson(msg));
    return Receive();
}

} // namespace rpctest
