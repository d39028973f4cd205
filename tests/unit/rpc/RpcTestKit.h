#pragma once
// A small module class, an in-process server with both transports, and plain HTTP and TCP clients
// for the remote-method tests.
#include "platform/rpc/CallContext.h"
#include "platform/rpc/HttpService.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/Session.h"
#include "platform/rpc/TcpTransport.h"
#include "platform/rtl/Variant.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace rpctest {

// Counts calls running at once, overall and per session.
struct Concurrency {
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    void Enter()
    {
        int now = ++running;
        int p = peak.load();
        while (now > p && !peak.compare_exchange_weak(p, now)) {
        }
    }
    void Leave() { --running; }
};

class TSMTeste : public rpc::TDSServerModule {
public:
    static std::atomic<int> Alive;
    static Concurrency SlowCalls;

    TSMTeste() : createdIn_(rpc::CurrentSessionName()) { ++Alive; }
    ~TSMTeste() override { --Alive; }

    std::string Eco(const std::string& s) { return s; }
    void Falha(const std::string& message);
    bool Saidas(std::int32_t a, std::int32_t& b, rpc::Out<std::string>& c, std::string& d);
    std::string Sessao() const { return rpc::CurrentSessionName() + "|" + createdIn_; }
    std::int32_t Contador() { return ++count_; }
    std::int32_t Lento(std::int32_t ms);
    std::string Gravar(const std::string& s) { return "get:" + s; }
    std::string updateGravar(const std::string& s) { return "update:" + s; }
    std::string acceptGravar(const std::string& s) { return "accept:" + s; }
    std::string cancelGravar(const std::string& s) { return "cancel:" + s; }
    std::string Juntar(const std::string& a, std::int32_t n, const boost::json::object& o);
    // A data packet of n bytes (byte i is i * 37 + 11, modulo 256), as a method answers one.
    rtl::Variant Pacote(std::int32_t n);
    // What came in, as it came: a variant (a packet, an array of them) and a text, both also as out values.
    rtl::Variant Devolver(const rtl::Variant& v, const std::string& s, rpc::Out<rtl::Variant>& vOut,
                          rpc::Out<std::string>& sOut);

private:
    std::string createdIn_;
    std::int32_t count_ = 0;
};

// Registers TSMTeste as "DSCTeste" on the server.
void RegisterTestClass(rpc::TDSServer& server);

// A server on 127.0.0.1 with the HTTP service and the TCP transport on ports the system picks.
// Web credentials "web"/"senha"; a TCP client whose DSAuthenticationPassword is "errada" is refused
// by the authentication, one whose DSEstacao is "recusar" by OnConnect.
class TestServer {
public:
    TestServer();
    ~TestServer();

    rpc::TDSSessionManager sessions;
    rpc::TDSServer server{sessions};
    rpc::TDSAuthenticationManager auth;
    rpc::TDSHTTPService http{server};
    rpc::TDSTCPServerTransport tcp{server};

    std::uint16_t HttpPort() const { return http.Port(); }
    std::uint16_t TcpPort() const { return tcp.Port(); }

    // What the events saw.
    std::mutex mutex;
    std::vector<std::string> authProtocols;
    std::vector<std::string> connected;    // session names, OnConnect
    std::vector<std::string> disconnected; // session names, server OnDisconnect
    std::vector<std::string> closed;       // session names, close listener
    std::vector<std::string> errors;       // "Class: message"
    std::vector<std::string> tcpConnects;
    std::vector<std::string> tcpDisconnects; // session ids of ended connections
    std::map<std::string, std::string> stationOf; // session name -> DSEstacao, read in OnConnect

    // Waits (up to `ms`) until `pred` holds under the lock.
    template <class P>
    bool WaitFor(P pred, int ms = 3000)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (pred())
                    return true;
            }
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    int listener_ = 0;
};

struct HttpReply {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers; // lower-case names
    std::string Header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// One keep-alive HTTP/1.1 connection (Beast).
class HttpClient {
public:
    explicit HttpClient(std::uint16_t port);
    ~HttpClient();
    HttpReply Request(const std::string& verb, const std::string& target, const std::string& body = "",
                      const std::vector<std::pair<std::string, std::string>>& headers = {});
    bool Open() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::string BasicAuth(const std::string& user, const std::string& password);
// "Pragma" request header for a session.
std::pair<std::string, std::string> PragmaFor(const std::string& session);
// The dssession of a reply's Pragma.
std::string SessionOf(const HttpReply& r);

// A TCP client of our framing, with time-outs so that a failing test does not hang.
class TcpClient {
public:
    explicit TcpClient(std::uint16_t port);
    ~TcpClient();
    void Send(const std::string& json);
    void SendRaw(const std::string& bytes);
    // The next message; nullopt when the server closed the connection or nothing came in time.
    std::optional<std::string> Receive(int timeoutMs = 3000);
    // True when the server closes the connection within the time.
    bool ClosedByServer(int timeoutMs = 3000);
    void Close();
    // {"connect":{…}} with the usual properties and these overrides; returns the answer.
    std::optional<std::string> Connect(const std::map<std::string, std::string>& overrides = {});

private:
    bool ReadExact(char* p, std::size_t n, int timeoutMs);
    int fd_ = -1;
};

} // namespace rpctest
