/*
 * Keeps the sessions of the server: hands out random names, registers sessions for look-up, runs
 * their calls one at a time and closes them on request or after idling. A manager and its sessions
 * share one SessionManagerState, owned by the manager and held weakly by the sessions, so a
 * session can outlive its manager. A session goes from NewSession (name reserved) through Register
 * (findable) to a close, which removes it from the map, marks it closed, destroys its modules and
 * then tells the listeners. When a job is running, the close leaves those last two steps to
 * RunNext. Where locks nest, the manager's mutex is taken before a session's, so it must not be
 * requested while a session's own mutex is held.
 */
#include "platform/rpc/Session.h"

#include "platform/rpc/CallContext.h"

#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <shared_mutex>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace rpc {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A number 1..999999 from the CSPRNG, without modulo bias.
std::uint32_t RandomGroup()
{
    // limit is the largest multiple of range that fits: 4294967295 / 999999 gives 4294, so limit
    // is 4293995706. Draws from there up are thrown away and repeated, because they would make the
    // low remainders slightly more likely. A draw of 0 gives 1, 999998 gives 999999 and 999999
    // gives 1 again.
    constexpr std::uint32_t range = 999999;
    constexpr std::uint32_t limit = (0xFFFFFFFFu / range) * range;
    for (;;) {
        std::uint32_t v = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
            throw std::runtime_error("RAND_bytes failed");
        if (v < limit)
            return v % range + 1;
    }
}

std::string RandomSessionName()
{
    return std::to_string(RandomGroup()) + "." + std::to_string(RandomGroup()) + "." + std::to_string(RandomGroup());
}

} // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    // Bytes outside A-Z are compared as they are, so "DSIp" and "dsip" are one key while accented
    // letters keep their case.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// Hashes session names as texts of any kind, so that a look-up needs no std::string of its own.
struct NameHash {
    using is_transparent = void;
    // Must give a view the same hash as the std::string key with the same characters, which the
    // standard guarantees for these two types. Together with std::equal_to<> it lets Find search
    // with a string_view.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The mutex guards the maps, the listeners and the id counter; timeoutMs is atomic and read
// without it. Module destructors and listeners must run with the mutex released, since they may
// call back into the manager.
struct SessionManagerState {
    mutable std::shared_mutex mutex; // looked up on every REST call: shared for the look-up
    std::unordered_map<std::string, std::shared_ptr<TDSSession>, NameHash, std::equal_to<>> sessions;
    std::unordered_set<std::string> reserved; // names handed out by NewSession, not yet registered
    std::vector<std::pair<int, std::shared_ptr<TDSSessionManager::Listener>>> listeners;
    int nextListenerId = 1;
    std::atomic<std::int64_t> timeoutMs{1200000}; // read by every REST answer (its Pragma)

    // Takes the mutex itself, so the caller must not hold it. The listeners are copied first and
    // called unlocked, which lets one add or remove listeners; one removed after the copy still
    // gets this event.
    void Fire(const TDSSession& s, TDSSessionEventType ev)
    {
        std::vector<std::shared_ptr<TDSSessionManager::Listener>> copy;
        {
            std::lock_guard lock(mutex);
            for (auto& [id, l] : listeners)
                copy.push_back(l);
        }
        for (auto& l : copy) {
            try {
                (*l)(s, ev);
            } catch (...) {
                // A listener's failure must not stop the others nor the close itself.
            }
        }
    }
};

namespace {

// Destroys the module instances, then tells the listeners.
void FinishClose(const std::shared_ptr<SessionManagerState>& state, TDSSession& s,
                 const std::function<void()>& tearDown)
{
    // Listeners hear of the close when the session's modules have already been released. state is
    // null when the manager is gone: the modules are still destroyed, but nobody is told.
    tearDown();
    if (state)
        state->Fire(s, TDSSessionEventType::SessionClose);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TDSSession

TDSSession::TDSSession(std::string name, std::string protocol, std::weak_ptr<SessionManagerState> manager)
    : name_(std::move(name)), protocol_(std::move(protocol)), manager_(std::move(manager)),
      lastActivity_(std::chrono::steady_clock::now())
{
}

// A session dropped before Register, for instance after a refused login, frees its reserved name
// here. This takes the manager's mutex, so the last reference to an unregistered session must not
// be released while that mutex is held.
TDSSession::~TDSSession()
{
    if (!registered_) {
        if (auto st = manager_.lock()) {
            std::lock_guard lock(st->mutex);
            st->reserved.erase(name_);
        }
    }
}

// An absent name and an empty value both give ""; HasData tells them apart.
std::string TDSSession::GetData(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    auto it = data_.find(name);
    return it == data_.end() ? std::string() : it->second;
}

bool TDSSession::HasData(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    return data_.find(name) != data_.end();
}

// Overwriting keeps the spelling of the first put: after "DSIp", a put of "dsip" changes the value
// and Data() still lists "DSIp".
void TDSSession::PutData(std::string_view name, std::string value)
{
    std::lock_guard lock(mutex_);
    auto it = data_.find(name);
    if (it == data_.end())
        data_.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

void TDSSession::RemoveData(std::string_view name)
{
    std::lock_guard lock(mutex_);
    auto it = data_.find(name);
    if (it != data_.end())
        data_.erase(it);
}

// A copy in the map's caseless name order, unaffected by later changes.
std::vector<std::pair<std::string, std::string>> TDSSession::Data() const
{
    std::lock_guard lock(mutex_);
    return {data_.begin(), data_.end()};
}

std::string TDSSession::UserName() const
{
    std::lock_guard lock(mutex_);
    return user_;
}

void TDSSession::SetUserName(std::string user)
{
    std::lock_guard lock(mutex_);
    user_ = std::move(user);
}

std::vector<std::string> TDSSession::UserRoles() const
{
    std::lock_guard lock(mutex_);
    return roles_;
}

void TDSSession::SetUserRoles(std::vector<std::string> roles)
{
    std::lock_guard lock(mutex_);
    roles_ = std::move(roles);
}

std::chrono::steady_clock::time_point TDSSession::LastActivity() const
{
    std::lock_guard lock(mutex_);
    return lastActivity_;
}

void TDSSession::MarkActivity()
{
    std::lock_guard lock(mutex_);
    lastActivity_ = std::chrono::steady_clock::now();
}

bool TDSSession::Closed() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

// While the manager lives, a session that is not in its map, whether never registered or already
// closed, is left alone. The pointer comparison makes sure the entry found under the name is this
// very object.
void TDSSession::Close()
{
    if (auto st = manager_.lock()) {
        // Through the manager's public path, so that listeners run exactly once.
        std::shared_ptr<TDSSession> self;
        {
            std::lock_guard lock(st->mutex);
            auto it = st->sessions.find(name_);
            if (it == st->sessions.end() || it->second.get() != this)
                return;
            // Holds the session alive once the map's reference is erased, as that may have been
            // the last one.
            self = it->second;
            st->sessions.erase(it);
        }
        if (!self->MarkClosed())
            return;
        // False means a job is running; RunNext then does the teardown and fires the event when
        // the queue is empty.
        if (self->TearDownWhenIdle())
            FinishClose(st, *self, [&] { self->TearDown(); });
    } else if (MarkClosed()) {
        if (TearDownWhenIdle())
            TearDown();
    }
}

std::shared_ptr<void> TDSSession::HostData() const
{
    std::lock_guard lock(mutex_);
    return hostData_;
}

void TDSSession::SetHostData(std::shared_ptr<void> data)
{
    std::lock_guard lock(mutex_);
    hostData_ = std::move(data);
}

// Looks up, creates unlocked, then looks up again, so two threads may both run the factory but one
// instance is kept. An instance already present is returned even after the close, until TearDown
// takes the list; a new one is refused.
std::shared_ptr<void> TDSSession::ModuleInstance(const void* key,
                                                 const std::function<std::shared_ptr<void>()>& factory)
{
    {
        std::lock_guard lock(mutex_);
        for (auto& [k, m] : modules_)
            if (k == key)
                return m;
        if (closed_)
            throw std::runtime_error("session closed");
    }
    // Created outside the lock: a module's constructor may read the session or create other modules.
    std::shared_ptr<void> created = factory();
    // Declared after created, so the lock is released before a losing instance is destroyed, and
    // its destructor may use the session.
    std::lock_guard lock(mutex_);
    for (auto& [k, m] : modules_)
        if (k == key)
            return m; // another thread of the same session won the race; ours is dropped
    if (closed_)
        return created; // serves this call only; destroyed with it
    // Added once its constructor has finished. A module created inside another's constructor
    // therefore comes earlier in the list and is destroyed after the one that asked for it.
    modules_.emplace_back(key, created);
    return created;
}

// Test and set under one lock: of several threads closing the session, one gets true and carries
// on with the teardown.
bool TDSSession::MarkClosed()
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    closed_ = true;
    return true;
}

// The list is swapped out under the lock and emptied without it, because module destructors may
// call session methods that take mutex_.
void TDSSession::TearDown()
{
    std::vector<std::pair<const void*, std::shared_ptr<void>>> modules;
    {
        std::lock_guard lock(mutex_);
        modules.swap(modules_);
    }
    // Module destructors run with this session as the calling session, newest first.
    ScopedCallSession scope(*this);
    while (!modules.empty())
        modules.pop_back();
}

bool TDSSession::Busy() const
{
    std::lock_guard lock(queueMutex_);
    return running_;
}

// Reads running_ under the same lock that RunNext clears it with, so the teardown falls either to
// this caller or to the runner, not to both or neither.
bool TDSSession::TearDownWhenIdle()
{
    std::lock_guard lock(queueMutex_);
    if (running_) {
        teardownPending_ = true;
        return false;
    }
    return true;
}

// running_ stays true from the first job until the queue is found empty, so there is one runner at
// a time. With A running, B and C just join the queue; A's runner posts a turn for B, and that one
// a turn for C. When the job runs here, the caller must hold a reference to the session
// throughout.
void TDSSession::Serialize(Job job, Poster post, bool runHereWhenIdle)
{
    {
        std::lock_guard lock(queueMutex_);
        // An idle session's queue is empty: its job runs here without going through the queue.
        if (running_ || !runHereWhenIdle)
            queue_.push_back(std::move(job));
        if (running_)
            return;
        running_ = true;
    }
    if (runHereWhenIdle)
        return RunNext(std::move(post), std::move(job));
    // Keeps the session alive while the runner waits for a worker.
    auto self = shared_from_this();
    post([self, post] { self->RunNext(post); });
}

void TDSSession::RunNext(Poster post, Job first)
{
    Job job = std::move(first);
    if (!job) {
        std::lock_guard lock(queueMutex_);
        if (!queue_.empty()) {
            job = std::move(queue_.front());
            queue_.pop_front();
        }
    }
    if (job) {
        try {
            job();
        } catch (...) {
            // Jobs report their own failures; nothing may escape into the worker pool.
        }
        // Releases what the job captured before the session can turn idle and its modules are torn
        // down.
        job = nullptr;
    }
    bool more = false;
    bool tearDown = false;
    {
        // The empty test and the clearing of running_ share one lock with Serialize's push.
        // Otherwise a job queued in between would find a runner that is about to leave, and would
        // wait for the next call.
        std::lock_guard lock(queueMutex_);
        if (queue_.empty()) {
            running_ = false;
            // A postponed teardown comes after the whole queue, so jobs queued before the close
            // still get their turn. It runs below, outside the lock, because destructors and
            // listeners may ask for the queue's state.
            tearDown = teardownPending_;
            teardownPending_ = false;
        } else {
            more = true;
        }
    }
    if (tearDown)
        FinishClose(manager_.lock(), *this, [this] { TearDown(); });
    if (more) {
        // One job per turn, so that a busy session does not hold a worker against the others.
        auto self = shared_from_this();
        post([self, post] { self->RunNext(post); });
    }
}

// ---------------------------------------------------------------------------------------------------
// TDSSessionManager

TDSSessionManager::TDSSessionManager() : state_(std::make_shared<SessionManagerState>()) {}

// A session with a job running is torn down later by its runner; if the state is gone by then, no
// close event is fired.
TDSSessionManager::~TDSSessionManager() { CloseAll(); }

TDSSessionManager& TDSSessionManager::Instance()
{
    static TDSSessionManager instance;
    return instance;
}

std::shared_ptr<TDSSession> TDSSessionManager::NewSession(std::string_view protocol)
{
    std::string name;
    {
        // Check and reservation happen under one lock, so two threads cannot be given the same
        // name even before either session is registered.
        std::lock_guard lock(state_->mutex);
        do {
            name = RandomSessionName();
        } while (state_->sessions.count(name) || state_->reserved.count(name));
        state_->reserved.insert(name);
    }
    return std::shared_ptr<TDSSession>(new TDSSession(std::move(name), std::string(protocol), state_));
}

// A second call does nothing. The name moves from reserved to sessions under one lock, so it is at
// no moment free for NewSession. Activity is marked again so that time spent authenticating does
// not count as idle.
void TDSSessionManager::Register(const std::shared_ptr<TDSSession>& session)
{
    {
        std::lock_guard lock(state_->mutex);
        if (session->registered_)
            return;
        state_->reserved.erase(session->Name());
        state_->sessions.emplace(session->Name(), session);
        session->registered_ = true;
        session->MarkActivity();
    }
    state_->Fire(*session, TDSSessionEventType::SessionCreate);
}

std::shared_ptr<TDSSession> TDSSessionManager::CreateSession(std::string_view protocol)
{
    auto s = NewSession(protocol);
    Register(s);
    return s;
}

// Called with the manager's mutex held, shared. With the default of 1200000 ms a session expires
// after more than 20 minutes without activity; TCP sessions and a time-out of 0 or less do not
// expire.
bool TDSSessionManager::IsExpired(const TDSSession& s, std::chrono::steady_clock::time_point now) const
{
    const std::int64_t timeout = state_->timeoutMs.load();
    if (s.Protocol() != ProtocolHttp || timeout <= 0)
        return false;
    // A session whose call is still running is not idle, however long the call takes.
    return now - s.LastActivity() > std::chrono::milliseconds(timeout) &&
           !s.Busy();
}

std::shared_ptr<TDSSession> TDSSessionManager::Find(std::string_view name)
{
    std::shared_ptr<TDSSession> s;
    bool expired = false;
    {
        std::shared_lock lock(state_->mutex);
        auto it = state_->sessions.find(name);
        if (it == state_->sessions.end())
            return nullptr;
        s = it->second;
        expired = IsExpired(*s, std::chrono::steady_clock::now());
    }
    // Another thread may have closed the session after the map was read.
    if (s->Closed())
        return nullptr;
    // Done after the shared lock is released, because CloseSession needs the same mutex
    // exclusively.
    if (expired) {
        CloseSession(name);
        return nullptr;
    }
    return s;
}

bool TDSSessionManager::CloseSession(std::string_view name)
{
    return CloseSessions({std::string(name)}) == 1;
}

void TDSSessionManager::Finish(const std::shared_ptr<TDSSession>& s)
{
    FinishClose(state_, *s, [&] { s->TearDown(); });
}

// A name listed twice is counted once, since the first pass removes it from the map. Busy sessions
// count as closed although their modules go later. The teardown runs unlocked, so slow module
// destructors do not hold up look-ups.
std::size_t TDSSessionManager::CloseSessions(const std::vector<std::string>& names)
{
    std::vector<std::shared_ptr<TDSSession>> closing;
    closing.reserve(names.size());
    {
        std::lock_guard lock(state_->mutex);
        for (const std::string& name : names) {
            auto it = state_->sessions.find(name);
            if (it == state_->sessions.end())
                continue;
            closing.push_back(std::move(it->second));
            state_->sessions.erase(it);
        }
    }
    std::size_t closed = 0;
    for (auto& s : closing) {
        if (!s->MarkClosed())
            continue;
        ++closed;
        if (s->TearDownWhenIdle())
            Finish(s);
    }
    return closed;
}

// Works from a snapshot of the names; a session registered after it stays open.
void TDSSessionManager::CloseAll() { CloseSessions(SessionNames()); }

std::vector<std::string> TDSSessionManager::SessionNames() const
{
    std::shared_lock lock(state_->mutex);
    std::vector<std::string> names;
    names.reserve(state_->sessions.size());
    for (auto& [n, s] : state_->sessions)
        names.push_back(n);
    return names;
}

std::size_t TDSSessionManager::Count() const
{
    std::shared_lock lock(state_->mutex);
    return state_->sessions.size();
}

// Ids grow from 1 and are not reused, so an old id cannot remove a newer listener. The shared_ptr
// keeps a callable alive for a Fire that has already copied it.
int TDSSessionManager::AddSessionEvent(Listener listener)
{
    std::lock_guard lock(state_->mutex);
    int id = state_->nextListenerId++;
    state_->listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void TDSSessionManager::RemoveSessionEvent(int id)
{
    std::lock_guard lock(state_->mutex);
    auto& ls = state_->listeners;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [id](auto& p) { return p.first == id; }), ls.end());
}

void TDSSessionManager::SetSessionTimeout(std::int64_t ms)
{
    state_->timeoutMs.store(ms);
}

std::int64_t TDSSessionManager::SessionTimeout() const
{
    return state_->timeoutMs.load();
}

// With a time-out of 1200000, 300000 ms of idling leave 900000, and 1300000 leave 0 rather than a
// negative number. A running call is not considered, so a busy session may show 0 and still be
// open.
std::int64_t TDSSessionManager::ExpiresIn(const TDSSession& session) const
{
    std::int64_t timeout = SessionTimeout();
    if (timeout <= 0 || session.Protocol() != ProtocolHttp)
        return timeout;
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                      session.LastActivity())
                    .count();
    return std::max<std::int64_t>(0, timeout - idle);
}

// Names are gathered under the shared lock and closed after it, because closing takes the lock
// exclusively. A session that another thread closes first is not counted.
std::size_t TDSSessionManager::CloseExpired()
{
    std::vector<std::string> expired;
    {
        std::shared_lock lock(state_->mutex);
        auto now = std::chrono::steady_clock::now();
        for (auto& [n, s] : state_->sessions)
            if (IsExpired(*s, now))
                expired.push_back(n);
    }
    std::size_t closed = 0;
    for (auto& n : expired)
        if (CloseSession(n))
            ++closed;
    return closed;
}

} // namespace rpc
