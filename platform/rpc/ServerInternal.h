#pragma once
// What the transports need of the server: the worker pool, the admission of a new session and the
// road of one call. Not for the host.
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"

#include <boost/json/array.hpp>
#include <boost/system/error_code.hpp>

#include <chrono>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rpc::detail {

// A transport attached to a server.
class Transport {
public:
    virtual ~Transport() = default;
    virtual bool StartsWithServer() const = 0; // TDSServer::Start starts it
    virtual void StartWithServer() = 0;
    virtual void StopWithServer() = 0;
    virtual void ServerGone() = 0; // the server is being destroyed
};

enum class CallStatus { Ok, SessionClosed, NotFound, Forbidden, Failed };

struct CallOutcome {
    CallStatus Status = CallStatus::Ok;
    boost::json::array Result; // Ok: [out and var values…, result], byte arrays as markers
    std::vector<rtl::TBytes> Bytes; // what the markers of Result stand for (SerializeJson(…, Bytes))
    std::string Error;         // otherwise: the message for the client
};

// The error text of a call with every repetition of a long argument text (at any depth of the
// arguments) cut as EchoText cuts it (Echo.h): the one place where the echoes of every method and
// every conversion are cut, for the client's answer and the log alike.
std::string CutEchoes(std::string message, const boost::json::array& inputs);

struct ServerAccess {
    static void AddTransport(TDSServer& s, Transport* t);
    static void RemoveTransport(TDSServer& s, Transport* t);
    static bool Running(const TDSServer& s);

    // Runs `job` on the worker pool.
    static void Post(TDSServer& s, std::function<void()> job);
    // A poster for TDSSession::Serialize.
    static TDSSession::Poster Poster(TDSServer& s);

    // Admits a new session: authentication (`authProtocol`, with the new session as the calling
    // session), registration, then the server's OnConnect. nullptr when refused (credentials, or
    // OnConnect closed the session); the refusal is complete (nothing left registered). When the
    // authentication handler raised, the credentials were not judged at all: `failure` gets its
    // message (the transports answer it as a server error, not as refused credentials).
    static std::shared_ptr<TDSSession> OpenSession(TDSServer& s, const TDSAuthenticationManager* auth,
                                                   std::string_view sessionProtocol, const std::string& authProtocol,
                                                   const std::string& context, const std::string& user,
                                                   const std::string& password,
                                                   std::vector<std::pair<std::string, std::string>> properties,
                                                   std::string* failure = nullptr);

    // One call: class and method look-up, authorization, the module instance, the method. Never
    // raises; failures are reported to OnError and come back as the outcome. `inputBytes`: the byte
    // arrays the markers of `inputs` stand for (TryParseRequestJson).
    static CallOutcome Call(TDSServer& s, const TDSAuthenticationManager* auth, const std::shared_ptr<TDSSession>& session,
                            std::string_view moduleClassName, std::string_view methodName,
                            const boost::json::array& inputs, const std::vector<rtl::TBytes>* inputBytes = nullptr);

    static void ReportError(TDSServer& s, const std::shared_ptr<TDSSession>& session, const std::exception& e);
    static void ReportError(TDSServer& s, const std::shared_ptr<TDSSession>& session, std::string className,
                            std::string message);
};

// The server class and method a call names; EDSMethodNotFound (with the names echoed, Echo.h) when
// there is none.
std::pair<TDSServerClass*, const TDSMethod*> FindCalled(TDSServer& server, std::string_view moduleClassName,
                                                        std::string_view methodName);

// Runs the method found on the session's module instance, with the session as the calling session.
boost::json::array InvokeFound(TDSSession& session, const TDSServerClass& cls, const TDSMethod& method,
                               const boost::json::array& inputs);

// Counts the jobs a transport has handed to the workers, so that Stop can wait for them before the
// network objects they refer to go away.
class InflightCounter {
public:
    class Token {
    public:
        explicit Token(InflightCounter& c) : c_(c) { c_.Add(); }
        ~Token() { c_.Release(); }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

    private:
        InflightCounter& c_;
    };

    std::shared_ptr<Token> Acquire() { return std::make_shared<Token>(*this); }
    void WaitIdle()
    {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return n_.load() == 0; });
    }

private:
    // Counting is lock-free; the lock is taken only to wake a waiting Stop when the count drops to 0.
    void Add() { n_.fetch_add(1); }
    void Release()
    {
        if (n_.fetch_sub(1) == 1) {
            std::lock_guard lock(m_);
            cv_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::atomic<int> n_{0};
};

// A job whose token is released only after the job's own captures are gone: the token and the job
// share one block, the token declared first so that it is destroyed last. Running the job moves it
// out of the block, so its captures go when it returns even while a copy of the std::function lives.
template <class F>
struct TrackedState {
    TrackedState(InflightCounter& counter, F&& f) : token(counter), fn(std::move(f)) {}
    InflightCounter::Token token;
    std::optional<F> fn;
};

template <class F>
struct TrackedJob {
    std::shared_ptr<TrackedState<F>> state;
    void operator()()
    {
        if (!state->fn)
            return;
        F f = std::move(*state->fn);
        state->fn.reset();
        f();
    }
};

template <class F>
std::function<void()> Track(InflightCounter& counter, F fn)
{
    return TrackedJob<F>{std::make_shared<TrackedState<F>>(counter, std::move(fn))};
}

// Shared by both transports' accept loops: a connection over the transport's cap is refused with this
// message; when the system refuses an accept for want of descriptors or memory, the loop pauses
// this long before it tries again, instead of spinning on the same error.
inline constexpr const char* kConnectionLimitMessage = "Limite de conexões do servidor atingido.";
inline constexpr std::chrono::milliseconds kAcceptPause{100};
// How often a transport looks for connections over a time-out.
inline constexpr std::chrono::milliseconds kSweepPeriod{250};
bool AcceptMustWait(const boost::system::error_code& ec);

// ASCII lower case, for the case-insensitive look-ups.
std::string LowerAscii(std::string_view s);
// The same into a buffer the calling thread keeps, for a look-up on every call without an
// allocation; valid until the thread's next LowerKey.
const std::string& LowerKey(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);

} // namespace rpc::detail
