#pragma once
// Clients of the two wires for the hostile-argument run, each exchange bounded by a time-out: the
// framed TCP transport and HTTP/REST with keep-alive and the session Pragma. They report what came
// back (or did not) instead of raising, so that the run can judge every answer.
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace hostil {

using Millis = std::chrono::milliseconds;

// What one exchange gave. `Complete` is false when no whole answer came: `Problem` says why
// (time-out, connection closed, how many bytes of the frame arrived).
struct TcpAnswer {
    bool Complete = false;
    bool TimedOut = false;
    bool Refused = false; // nobody listens on the port
    std::string Problem;
    std::string Text; // the frame's JSON text
};

struct RestAnswer {
    bool Complete = false;
    bool TimedOut = false;
    bool Refused = false;
    std::string Problem;
    int Status = 0;
    std::string ContentType;
    std::string Body;
};

// A point-of-sale TCP session: connects and sends the connect message on first use and again after
// the server has closed the connection.
class TcpSession {
public:
    TcpSession(int port, Millis timeout);
    ~TcpSession();

    // {"execute":{"<classMethod>":<inputs>}}. A connection found closed before the message went out
    // is opened again once (the server closes it after some answers); `Reconnected` counts that.
    TcpAnswer Execute(const std::string& classMethod, const boost::json::array& inputs);
    // The same with the inputs' JSON text, "[…]", made by the caller.
    TcpAnswer ExecuteText(const std::string& classMethod, const std::string& inputsJson);
    void Close();
    int Reconnected = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

enum class Verb { Get, Post };

// A REST client with Basic credentials until the server hands out a session, then the Pragma.
class RestSession {
public:
    RestSession(int port, std::string user, std::string password, Millis timeout);
    ~RestSession();

    // GET <target> or POST <target> with the body (Content-Type text/plain, as the DataSnap
    // clients send it). A kept-alive connection found closed is opened again once.
    RestAnswer Call(Verb verb, const std::string& target, const std::string& body = "");
    // Closes the session (/datasnap/rest/CloseSession/) and the connection.
    void Close();
    // Leaves the session to the server without closing it (its call still runs there, and any
    // later call of the session would wait behind it); the next call authenticates again.
    void Abandon();
    int Reconnected = 0;
    int SessionsOpened = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hostil
