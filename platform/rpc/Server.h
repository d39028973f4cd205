#pragma once
// The remote-method server: its server classes, the worker pool that runs the method calls, the
// events the host fills, and the authentication manager that the transports ask. The transports
// (TcpTransport.h, HttpService.h) attach to one server.
//
// Events are plain members; fill them before Start. They run on the worker threads, never on the
// network threads, so a handler may block on the database.
#include "platform/rpc/Session.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

class TDSServerClass;
namespace detail {
struct ServerAccess;
}

// A new session (OnConnect) or a session that ended (OnDisconnect). The connection properties are
// the session's data (Session->GetData("DSEstacao") …). To refuse a client, OnConnect closes the
// session (TDSSessionManager::CloseSession or Session->Close()).
struct TDSConnectEventObject {
    std::shared_ptr<TDSSession> Session;
};

// An exception that left a call: ClassName is rtl::ExceptionClassName of it.
struct TDSErrorEventObject {
    std::shared_ptr<TDSSession> Session; // nullptr when the failure came before a session existed
    std::string ClassName;
    std::string Message;
};

struct TDSAuthorizeEventObject {
    std::shared_ptr<TDSSession> Session;
    std::string UserName;
    std::vector<std::string> UserRoles;
    std::string ServerClassName; // the module class name the client addressed
    std::string MethodName;
};

// Asked by the transports: authentication when a session opens (protocol "tcp/ip" for the TCP
// transport, "datasnap" for HTTP/REST; context: the request path over HTTP, "" over TCP), with the
// new session as the calling session; authorization before every call.
class TDSAuthenticationManager {
public:
    using AuthenticateHandler =
        std::function<void(const std::string& protocol, const std::string& context, const std::string& user,
                           const std::string& password, bool& valid, std::vector<std::string>& userRoles)>;
    using AuthorizeHandler = std::function<void(const TDSAuthorizeEventObject& e, bool& valid)>;

    // Without a handler every authentication is refused; `valid` starts false.
    AuthenticateHandler OnUserAuthenticate;
    // Without a handler every call is authorized; `valid` starts true.
    AuthorizeHandler OnUserAuthorize;

    bool Authenticate(const std::string& protocol, const std::string& context, const std::string& user,
                      const std::string& password, std::vector<std::string>& userRoles) const;
    bool Authorize(const TDSAuthorizeEventObject& e) const;
};

class TDSServer {
public:
    explicit TDSServer(TDSSessionManager& sessions = TDSSessionManager::Instance());
    ~TDSServer(); // stops
    TDSServer(const TDSServer&) = delete;
    TDSServer& operator=(const TDSServer&) = delete;

    // Start runs the worker pool and starts the TCP transports attached to this server; the HTTP
    // service is started on its own, after the server. Stop stops every attached transport, closes
    // the sessions this server admitted and waits for the calls in progress. Not from a worker thread.
    void Start();
    void Stop();
    bool Started() const;

    // Worker threads for the method calls (default 32); set before Start.
    void SetPoolSize(int threads);
    int PoolSize() const;

    TDSSessionManager& SessionManager() const;

    // Server classes, found by the module class name the clients use, without case.
    void AddServerClass(std::unique_ptr<TDSServerClass> cls);
    TDSServerClass* FindServerClass(std::string_view moduleClassName) const;
    std::vector<TDSServerClass*> ServerClasses() const;

    std::function<void(TDSConnectEventObject&)> OnConnect;
    std::function<void(TDSConnectEventObject&)> OnDisconnect; // an admitted session ended
    std::function<void(TDSErrorEventObject&)> OnError;
    // After every remote call of a session (whatever its outcome), on the calling thread, with the
    // session as the calling session; not for calls one module makes of another in process.
    std::function<void(TDSSession&)> OnCallEnd;

private:
    friend struct detail::ServerAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rpc
