#pragma once
// Sessions of the remote-method server. A session is what a client holds between calls: a TCP
// connection's session lives with the connection, an HTTP session (the dssession of the Pragma header)
// until it is closed or stays idle longer than the manager's SessionTimeout. A session carries the
// client's connection properties and any value put by name, the module instances of its server
// classes and an opaque slot for the host's own marks.
//
// This header is light on purpose: code that only reads the calling session includes this and
// CallContext.h, never the JSON-typed method binding. The modules' base TDSServerModule comes with it.
#include "platform/rpc/ServerModule.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rpc {

// Protocol of a session (TDSSession::Protocol).
inline constexpr std::string_view ProtocolTcp = "tcp/ip";
inline constexpr std::string_view ProtocolHttp = "http";

class TDSSessionManager;
struct SessionManagerState;

// ASCII case-insensitive ordering for property names.
struct NoCaseLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

class TDSSession : public std::enable_shared_from_this<TDSSession> {
public:
    ~TDSSession();
    TDSSession(const TDSSession&) = delete;
    TDSSession& operator=(const TDSSession&) = delete;

    // Three dot-separated numbers, e.g. "895936.690184.573389"; fixed for the session's life.
    const std::string& Name() const { return name_; }
    // "tcp/ip" or "http".
    const std::string& Protocol() const { return protocol_; }

    // Properties: the connection properties (DSEstacao, DSIp, DSVersao, DSVersaoSO,
    // DSAuthenticationUser, ...) and any value put by name. Names compare without case.
    std::string GetData(std::string_view name) const; // "" when absent
    bool HasData(std::string_view name) const;
    void PutData(std::string_view name, std::string value);
    void RemoveData(std::string_view name);
    std::vector<std::pair<std::string, std::string>> Data() const;

    // The user name the authentication accepted, and its roles.
    std::string UserName() const;
    void SetUserName(std::string user);
    std::vector<std::string> UserRoles() const;
    void SetUserRoles(std::vector<std::string> roles);

    // Remote calls the session has made (counted as each one starts).
    std::uint64_t CallCount() const { return calls_.load(std::memory_order_relaxed); }
    void CountCall() { calls_.fetch_add(1, std::memory_order_relaxed); }

    // Last call (start or end) on this session, by the steady clock.
    std::chrono::steady_clock::time_point LastActivity() const;
    void MarkActivity();

    // True once the session was closed; a closed session runs no more calls.
    bool Closed() const;
    // Closes the session through its manager (same as TDSSessionManager::CloseSession(Name())).
    void Close();

    // Opaque slot for the host (e.g. the mark set by the authentication and read by the connect event).
    std::shared_ptr<void> HostData() const;
    void SetHostData(std::shared_ptr<void> data);

    // The session's module instance for `key` (one per server class), created by `factory` on first
    // use. Instances are destroyed in reverse order of creation when the session closes; a call in
    // progress keeps its instance alive until it returns.
    std::shared_ptr<void> ModuleInstance(const void* key, const std::function<std::shared_ptr<void>()>& factory);

    // Runs jobs of this session one at a time, in order: `job` is queued, and when no job of the
    // session is running, `post` is given a runner that executes the queue on a worker; with
    // runHereWhenIdle (the caller is a worker itself) the first job runs on the calling thread instead.
    // Calls of different sessions run in parallel.
    using Job = std::function<void()>;
    using Poster = std::function<void(Job)>;
    void Serialize(Job job, Poster post, bool runHereWhenIdle = false);

private:
    friend class TDSSessionManager;
    TDSSession(std::string name, std::string protocol, std::weak_ptr<SessionManagerState> manager);

    void RunNext(Poster post, Job first = nullptr); // `first`: a job to run before the queue's
    bool MarkClosed();               // false when it was already closed
    void TearDown();                 // destroys the module instances
    bool TearDownWhenIdle();         // true when done now, false when the running job will do it
    bool Busy() const;               // a job of the session is running

    const std::string name_;
    const std::string protocol_;
    std::weak_ptr<SessionManagerState> manager_;

    mutable std::mutex mutex_;
    std::map<std::string, std::string, NoCaseLess> data_;
    std::string user_;
    std::vector<std::string> roles_;
    std::shared_ptr<void> hostData_;
    std::chrono::steady_clock::time_point lastActivity_;
    bool closed_ = false;
    bool registered_ = false;
    std::atomic<std::uint64_t> calls_{0};
    std::vector<std::pair<const void*, std::shared_ptr<void>>> modules_;

    mutable std::mutex queueMutex_;
    std::list<Job> queue_; // a list: an idle session's empty queue holds no memory (a deque holds a block)
    bool running_ = false;
    bool teardownPending_ = false;
};

enum class TDSSessionEventType { SessionCreate, SessionClose };

// The sessions of the process (Instance()) or of a test. Thread-safe. Listeners run outside the
// manager's lock, on the thread that created or closed the session.
class TDSSessionManager {
public:
    using Listener = std::function<void(const TDSSession& session, TDSSessionEventType event)>;

    TDSSessionManager();
    ~TDSSessionManager(); // closes every session left
    TDSSessionManager(const TDSSessionManager&) = delete;
    TDSSessionManager& operator=(const TDSSessionManager&) = delete;

    static TDSSessionManager& Instance();

    // A session with a fresh unique name, not yet registered: Find does not see it and no listener
    // has run. The transports authenticate with it as the calling session, then Register it; a session
    // dropped without registering gives its name back.
    std::shared_ptr<TDSSession> NewSession(std::string_view protocol);
    // Makes the session findable and runs the creation listeners.
    void Register(const std::shared_ptr<TDSSession>& session);
    // NewSession + Register.
    std::shared_ptr<TDSSession> CreateSession(std::string_view protocol);

    // The open session of that name; nullptr when there is none. An HTTP session idle past the
    // time-out is closed here and not returned.
    std::shared_ptr<TDSSession> Find(std::string_view name);
    // Closes the session: it leaves the manager, its module instances are destroyed (after the call
    // in progress, if any), then the closing listeners run. False when no such open session exists.
    bool CloseSession(std::string_view name);
    // CloseSession of each, the manager's lock taken once for all (a stop with many sessions alive);
    // returns how many were open.
    std::size_t CloseSessions(const std::vector<std::string>& names);
    void CloseAll();

    std::vector<std::string> SessionNames() const;
    std::size_t Count() const;

    int AddSessionEvent(Listener listener); // returns an id for RemoveSessionEvent
    void RemoveSessionEvent(int id);

    // Idle time-out of HTTP sessions in ms; 0 = never. Default 1 200 000.
    void SetSessionTimeout(std::int64_t ms);
    std::int64_t SessionTimeout() const;
    // Milliseconds the session has left before it expires (the time-out when it never expires).
    std::int64_t ExpiresIn(const TDSSession& session) const;
    // Closes the HTTP sessions idle past the time-out; returns how many.
    std::size_t CloseExpired();

private:
    bool IsExpired(const TDSSession& s, std::chrono::steady_clock::time_point now) const;
    void Finish(const std::shared_ptr<TDSSession>& s);

    std::shared_ptr<SessionManagerState> state_;
};

} // namespace rpc
