#pragma once
// The HTTP/REST service (HTTP/1.1 with keep-alive):
//   GET    /datasnap/rest/<Class>/<Method>/<p1>/<p2>…   calls Method
//   POST   …                                           calls updateMethod (PUT acceptMethod, DELETE cancelMethod)
//   …/%22Method%22/…                                    calls Method whatever the verb
//   GET    /datasnap/rest/CloseSession/                 closes the Pragma's session
// Inputs that follow those in the path come in the body (one raw JSON value or {"_parameters":[…]}).
// Answers: 200 {"result":[out/var values…, result]}; 500 {"error":"<message>"} when the method
// raised; 404 {"error":…} for an unknown class or method; 401 with WWW-Authenticate when the Basic
// credentials are missing or refused; 403 {"SessionExpired":…} for an unknown or expired session;
// 400 for a malformed request; 503 {"error":…} when the credentials could not be checked (the
// database is down) or the service's connection cap is reached. Every answer of a live session carries
// "Pragma: dssession=<id>,dssessionexpires=<ms left>".
#include "platform/rpc/Server.h"

#include <boost/json/fwd.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rpc {

// The answer of a REST call as the format-result hook sees it.
struct TDSHTTPResponse {
    std::string ContentType = "application/json";
    // Set by the hook to send this text as the body instead of the result value.
    void SetContent(std::string body)
    {
        Content = std::move(body);
        ContentSet = true;
    }
    std::string Content;
    bool ContentSet = false;
};

class TDSHTTPService {
public:
    // Receives the result array of a successful call. When it sets `handled`, the body is
    // response.Content if it set one, else `result` (which it may replace) without the
    // {"result":…} wrapping; otherwise the platform wraps `result` as usual. Byte arrays (data
    // packets) are markers in `result` that the platform writes out: a hook may move them, not read them.
    using FormatResultHandler =
        std::function<void(boost::json::value& result, TDSHTTPResponse& response, bool& handled)>;

    explicit TDSHTTPService(TDSServer& server);
    ~TDSHTTPService();
    TDSHTTPService(const TDSHTTPService&) = delete;
    TDSHTTPService& operator=(const TDSHTTPService&) = delete;

    // Port 0 lets the system pick one; Port() gives the bound port once active.
    void SetPort(std::uint16_t port);
    std::uint16_t Port() const;
    void SetBindAddress(std::string address); // default "0.0.0.0"
    void SetAuthenticationManager(TDSAuthenticationManager* auth);
    void SetMaxBodySize(std::size_t bytes);   // default 8 MB
    void SetMaxHeaderSize(std::size_t bytes); // default 64 KB
    void SetIoThreads(int threads);           // network threads (default 32); they also run the calls
    // Threads lent to network threads caught in slow calls, at most (default 256; NetworkContexts.h).
    void SetMaxHelperThreads(int threads);
    // Open connections at most (default 5000): one more is answered 503 and closed.
    void SetMaxConnections(std::size_t connections);
    // How long a client may take; a connection over a time-out is closed without an answer.
    struct Timeouts {
        std::chrono::milliseconds Header{30000};        // the first request's header, from the connection
        std::chrono::milliseconds Body{60000};          // a request's body
        std::chrono::milliseconds KeepAliveIdle{60000}; // idle between requests, to the next header's end
        std::chrono::milliseconds Write{60000};         // an answer to be taken by the client
    };
    void SetTimeouts(const Timeouts& t);

    FormatResultHandler OnFormatResult;

    // Start needs the server started; it raises when the port cannot be bound.
    void Start();
    void Stop();
    bool Active() const;

private:
    friend class HttpConnection;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rpc
