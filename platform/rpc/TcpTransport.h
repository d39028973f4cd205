#pragma once
// The TCP transport of the point of sale. Our own framing: every message, both ways, is a 4-byte
// big-endian length followed by that many bytes of UTF-8 JSON.
//
//   client: {"connect":{"DSEstacao":…,"DSIp":…,"DSVersao":…,"DSVersaoSO":…,
//                       "DSAuthenticationUser":…,"DSAuthenticationPassword":…}}
//   server: {"session":"<name>"}   or {"error":"Conexão não autorizada."} and the connection is closed
//   client: {"execute":{"<Class>.<Method>":[in and var values…]}}
//   server: {"result":[out/var values…, result]}   or {"error":"<message>"}
//
// Every connect property but the password is kept on the session. The session lives with the
// connection: when the client goes away the transport's OnDisconnect runs and the session is closed.
#include "platform/rpc/Server.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {

enum class TKeepAliveEnablement { kaDefault, kaEnabled, kaDisabled };

// One TCP connection of the transport (the host's "connection" and its "channel").
class TDSTCPConnection {
public:
    struct TChannelInfo {
        std::uint64_t Id = 0;      // unique in the process
        std::string ClientAddress; // the peer's IP address; "" when unknown
        std::uint16_t ClientPort = 0;
        std::string SessionId;     // the session's name; "" until the connect message was admitted
    };

    virtual ~TDSTCPConnection() = default;
    virtual TChannelInfo ChannelInfo() const = 0;
    // TCP keep-alive on this connection (SO_KEEPALIVE, TCP_KEEPIDLE, TCP_KEEPINTVL; whole seconds,
    // at least 1). False when the connection is gone or the system refused.
    virtual bool EnableKeepAlive(int keepAliveTimeMs, int keepAliveIntervalMs) = 0;
    virtual void Close() = 0;
};

struct TDSTCPConnectEventObject {
    std::shared_ptr<TDSTCPConnection> Connection;
};

class TDSTCPServerTransport {
public:
    explicit TDSTCPServerTransport(TDSServer& server); // TDSServer::Start starts it
    ~TDSTCPServerTransport();
    TDSTCPServerTransport(const TDSTCPServerTransport&) = delete;
    TDSTCPServerTransport& operator=(const TDSTCPServerTransport&) = delete;

    // Port 0 lets the system pick one; Port() gives the bound port once active.
    void SetPort(std::uint16_t port);
    std::uint16_t Port() const;
    void SetBindAddress(std::string address); // default "0.0.0.0"
    void SetAuthenticationManager(TDSAuthenticationManager* auth);
    // Keep-alive given to every accepted connection: kaDefault leaves the system's setting.
    void SetKeepAliveEnablement(TKeepAliveEnablement e);
    void SetKeepAliveTime(int ms);     // idle time before the first probe
    void SetKeepAliveInterval(int ms); // between probes
    void SetMaxFrameSize(std::size_t bytes); // default 8 MB; a longer message is answered and the connection closed
    void SetIoThreads(int threads);          // network threads (default 32); they also run the calls
    // Threads lent to network threads caught in slow calls, at most (default 256; NetworkContexts.h).
    void SetMaxHelperThreads(int threads);
    // Open connections at most (default 5000): one more is answered {"error":…} and closed.
    void SetMaxConnections(std::size_t connections);
    // Time a frame may take from its first byte to its last, and an answer to be written (default
    // 30 s); a connection over it is closed. A connection idle between calls stays open.
    void SetFrameTimeout(std::chrono::milliseconds timeout);
    // Time from the accept to the whole first frame (the connect message) (default 30 s); a
    // connection that has not sent it by then is closed, so that silent sockets cannot hold the
    // connection cap.
    void SetConnectTimeout(std::chrono::milliseconds timeout);

    // A connection was accepted / ended. They run on the worker threads.
    std::function<void(TDSTCPConnectEventObject&)> OnConnect;
    std::function<void(TDSTCPConnectEventObject&)> OnDisconnect;

    // Start needs the server started (TDSServer::Start calls it); it raises when the port cannot be bound.
    void Start();
    void Stop();
    bool Active() const;

    // Number of open connections.
    std::size_t ConnectionCount() const;

private:
    friend class TcpConnection;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The frame of one message: 4-byte big-endian length, then the text.
std::string EncodeFrame(std::string_view json);
std::uint32_t DecodeFrameLength(const unsigned char header[4]);

} // namespace rpc
