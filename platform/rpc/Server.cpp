/*
 * Runs the life of the server: registers classes, starts and stops the worker pool and the
 * attached transports, opens sessions and carries out remote calls. A transport goes through
 * ServerAccess: OpenSession authenticates, registers and admits a session, Post hands work to the
 * pool, and Call authorizes, invokes and turns exceptions into a CallOutcome. The set of admitted
 * session names links OpenSession to the close listener set up in the constructor and decides
 * whether OnDisconnect fires. Separate mutexes guard the classes, the admitted names, and the
 * transports with the pool; host events are called with none of them held.
 */
#include "platform/rpc/Server.h"

#include "platform/rpc/CallContext.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/ServerInternal.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace rpc {

namespace detail {

std::string LowerAscii(std::string_view s) { return LowerKey(s); }

// Lower-cases into a buffer owned by the calling thread, so a lookup need not allocate a string
// each time. The next LowerKey or LowerAscii call on the same thread overwrites the result; use
// LowerAscii for a key that is to be kept.
const std::string& LowerKey(std::string_view s)
{
    thread_local std::string key;
    key.assign(s);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// True for errors that mean the process or system has run short of descriptors, buffers or memory,
// as opposed to a fault of the listening socket.
bool AcceptMustWait(const boost::system::error_code& ec)
{
    return ec == boost::system::errc::too_many_files_open || ec == boost::system::errc::too_many_files_open_in_system ||
           ec == boost::system::errc::no_buffer_space || ec == boost::system::errc::not_enough_memory;
}

// Compares without building lowered copies. Only A to Z are folded; other bytes, including those
// of accented UTF-8 letters, must match exactly.
bool SameTextAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace detail

// ---------------------------------------------------------------------------------------------------
// TDSAuthenticationManager

bool TDSAuthenticationManager::Authenticate(const std::string& protocol, const std::string& context,
                                            const std::string& user, const std::string& password,
                                            std::vector<std::string>& userRoles) const
{
    bool valid = false;
    if (OnUserAuthenticate)
        OnUserAuthenticate(protocol, context, user, password, valid, userRoles);
    return valid;
}

bool TDSAuthenticationManager::Authorize(const TDSAuthorizeEventObject& e) const
{
    bool valid = true;
    if (OnUserAuthorize)
        OnUserAuthorize(e, valid);
    return valid;
}

// ---------------------------------------------------------------------------------------------------
// TDSServer

struct TDSServer::Impl {
    explicit Impl(TDSSessionManager& m) : sessions(m) {}

    TDSSessionManager& sessions;
    int listenerId = 0;

    mutable std::mutex mutex; // transports, pool
    mutable std::shared_mutex classesMutex; // read by every call, written at registration
    // Owns the classes, in registration order; classesByName holds plain pointers to the same
    // objects.
    std::vector<std::unique_ptr<TDSServerClass>> classes;
    // Nothing is removed from here while the server lives, so a pointer found under the lock stays
    // usable after the lock is released.
    std::map<std::string, TDSServerClass*> classesByName; // lower-case module class name
    std::vector<detail::Transport*> transports;
    // Exists from Start until Stop takes it out; Post checks it under the mutex.
    std::unique_ptr<boost::asio::thread_pool> pool;
    int poolSize = 32;
    bool started = false;

    // Sessions that passed OnConnect: their end fires OnDisconnect.
    std::mutex admittedMutex;
    std::unordered_set<std::string> admitted;
};

TDSServer::TDSServer(TDSSessionManager& sessions) : impl_(std::make_unique<Impl>(sessions))
{
    // The listener captures this, so the destructor must remove it before the members go away.
    impl_->listenerId = sessions.AddSessionEvent([this](const TDSSession& s, TDSSessionEventType ev) {
        if (ev != TDSSessionEventType::SessionClose)
            return;
        {
            std::lock_guard lock(impl_->admittedMutex);
            // Erasing is both the test and the claim: a session that was never admitted, or was
            // already handled, erases nothing and fires no OnDisconnect. The lock ends before the
            // event, so the handler may open or close other sessions.
            if (!impl_->admitted.erase(s.Name()))
                return;
        }
        if (OnDisconnect) {
            TDSConnectEventObject e{std::const_pointer_cast<TDSSession>(s.shared_from_this())};
            try {
                OnDisconnect(e);
            } catch (const std::exception& ex) {
                detail::ServerAccess::ReportError(*this, e.Session, ex);
            } catch (...) {
            }
        }
    });
}

TDSServer::~TDSServer()
{
    // Stop comes first because it closes the admitted sessions, and their OnDisconnect depends on
    // the listener still being registered.
    Stop();
    impl_->sessions.RemoveSessionEvent(impl_->listenerId);
    std::vector<detail::Transport*> transports;
    {
        std::lock_guard lock(impl_->mutex);
        // The list is emptied under the lock but the transports are told outside it, since the
        // mutex is not recursive and RemoveTransport takes it too.
        transports.swap(impl_->transports);
    }
    for (auto* t : transports)
        t->ServerGone();
}

void TDSServer::Start()
{
    std::vector<detail::Transport*> transports;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->started)
            return;
        impl_->pool = std::make_unique<boost::asio::thread_pool>(static_cast<std::size_t>(impl_->poolSize));
        impl_->started = true;
        // Works on a copy so that the mutex is free while transports start; they may call Started
        // or Post, which lock it.
        transports = impl_->transports;
    }
    // Remembers which transports came up, so that a failure in a later one stops just those before
    // the exception goes on to the caller.
    std::vector<detail::Transport*> done;
    try {
        for (auto* t : transports) {
            if (t->StartsWithServer()) {
                t->StartWithServer();
                done.push_back(t);
            }
        }
    } catch (...) {
        for (auto* t : done)
            t->StopWithServer();
        std::unique_ptr<boost::asio::thread_pool> pool;
        {
            std::lock_guard lock(impl_->mutex);
            pool = std::move(impl_->pool);
            impl_->started = false;
        }
        // Joined without the mutex, because a job still running may need it in Post.
        pool->join();
        throw;
    }
}

void TDSServer::Stop()
{
    std::vector<detail::Transport*> transports;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->started)
            return;
        transports = impl_->transports;
    }
    // Transports stop while the pool still exists, so work they hand over meanwhile can still run
    // on a worker.
    for (auto* t : transports)
        t->StopWithServer();
    std::vector<std::string> admitted;
    {
        std::lock_guard lock(impl_->admittedMutex);
        // The names are copied because closing a session runs the listener, which locks
        // admittedMutex and erases from this very set.
        admitted.assign(impl_->admitted.begin(), impl_->admitted.end());
    }
    impl_->sessions.CloseSessions(admitted);
    std::unique_ptr<boost::asio::thread_pool> pool;
    {
        std::lock_guard lock(impl_->mutex);
        // Once the pool is moved out, Post finds none and runs jobs on its caller's thread. The
        // join below must be outside the lock, or a worker waiting in Post for the mutex would
        // never finish.
        pool = std::move(impl_->pool);
        impl_->started = false;
    }
    // Null when another Stop running at the same time has already taken the pool.
    if (pool)
        pool->join();
}

bool TDSServer::Started() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->started;
}

void TDSServer::SetPoolSize(int threads)
{
    std::lock_guard lock(impl_->mutex);
    // At least one thread, so 0 or a negative number becomes 1. Start reads the value when it
    // creates the pool, so a running pool keeps its size.
    impl_->poolSize = std::max(1, threads);
}

int TDSServer::PoolSize() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->poolSize;
}

TDSSessionManager& TDSServer::SessionManager() const { return impl_->sessions; }

void TDSServer::AddServerClass(std::unique_ptr<TDSServerClass> cls)
{
    std::unique_lock lock(impl_->classesMutex);
    std::string key = detail::LowerAscii(cls->ModuleClassName());
    // The key is lower-case, so names that differ only in ASCII case count as the same class and
    // the second one is refused.
    if (impl_->classesByName.count(key))
        throw std::logic_error("rpc: server class for " + cls->ModuleClassName() + " registered twice");
    impl_->classesByName.emplace(std::move(key), cls.get());
    impl_->classes.push_back(std::move(cls));
}

// Returns nullptr for an unknown name. The server keeps ownership, and calls share the lock, so
// lookups do not hold each other up.
TDSServerClass* TDSServer::FindServerClass(std::string_view moduleClassName) const
{
    std::shared_lock lock(impl_->classesMutex);
    auto it = impl_->classesByName.find(detail::LowerKey(moduleClassName));
    return it == impl_->classesByName.end() ? nullptr : it->second;
}

std::vector<TDSServerClass*> TDSServer::ServerClasses() const
{
    std::shared_lock lock(impl_->classesMutex);
    std::vector<TDSServerClass*> out;
    for (auto& c : impl_->classes)
        out.push_back(c.get());
    return out;
}

// ---------------------------------------------------------------------------------------------------
// What the transports use

namespace detail {

void ServerAccess::AddTransport(TDSServer& s, Transport* t)
{
    std::lock_guard lock(s.impl_->mutex);
    s.impl_->transports.push_back(t);
}

void ServerAccess::RemoveTransport(TDSServer& s, Transport* t)
{
    std::lock_guard lock(s.impl_->mutex);
    auto& ts = s.impl_->transports;
    ts.erase(std::remove(ts.begin(), ts.end(), t), ts.end());
}

bool ServerAccess::Running(const TDSServer& s) { return s.Started(); }

void ServerAccess::Post(TDSServer& s, std::function<void()> job)
{
    {
        // The lock is held across the post so that Stop cannot take the pool away between the
        // check and the use. asio's post only queues the job and does not run it here, so the job
        // is free to lock the mutex itself.
        std::lock_guard lock(s.impl_->mutex);
        if (s.impl_->pool) {
            boost::asio::post(*s.impl_->pool, std::move(job));
            return;
        }
    }
    // No pool (the server is stopping): run here rather than drop the job, so that a session's queue
    // never stays marked as running with nobody to run it.
    job();
}

// The function keeps a reference to the server and must not be called after the server is gone.
TDSSession::Poster ServerAccess::Poster(TDSServer& s)
{
    return [&s](TDSSession::Job job) { Post(s, std::move(job)); };
}

// Exceptions from OnError are swallowed, so this can be called from a catch block without
// replacing the outcome being reported.
void ServerAccess::ReportError(TDSServer& s, const std::shared_ptr<TDSSession>& session, std::string className,
                               std::string message)
{
    if (!s.OnError)
        return;
    TDSErrorEventObject e{session, std::move(className), std::move(message)};
    try {
        s.OnError(e);
    } catch (...) {
        // The error handler's own failure is not the client's.
    }
}

void ServerAccess::ReportError(TDSServer& s, const std::shared_ptr<TDSSession>& session, const std::exception& e)
{
    ReportError(s, session, rtl::ExceptionClassName(e), e.what());
}

std::shared_ptr<TDSSession> ServerAccess::OpenSession(TDSServer& s, const TDSAuthenticationManager* auth,
                                                      std::string_view sessionProtocol, const std::string& authProtocol,
                                                      const std::string& context, const std::string& user,
                                                      const std::string& password,
                                                      std::vector<std::pair<std::string, std::string>> properties,
                                                      std::string* failure)
{
    TDSSessionManager& manager = s.impl_->sessions;
    std::shared_ptr<TDSSession> session = manager.NewSession(sessionProtocol);
    // The properties go in before authentication, so the handler can already read them from the
    // calling session.
    for (auto& [k, v] : properties)
        session->PutData(k, std::move(v));

    std::vector<std::string> roles;
    // Without an authentication manager the session is accepted as it is.
    bool valid = true;
    if (auth) {
        ScopedCallSession scope(*session);
        try {
            valid = auth->Authenticate(authProtocol, context, user, password, roles);
        } catch (const std::exception& e) {
            // With `failure` the text goes to the caller instead of OnError; an empty message is
            // replaced so that the caller still has something to show.
            if (failure)
                *failure = e.what()[0] ? e.what() : "Erro na autenticação";
            else
                ReportError(s, session, e);
            valid = false;
        } catch (...) {
            if (failure)
                *failure = "Erro na autenticação";
            valid = false;
        }
    }
    if (!valid)
        return nullptr; // never registered: no listener saw it, its name is free again

    // User and roles are set before Register, so whoever learns of the session from then on finds
    // them filled in. Call later passes both to Authorize.
    session->SetUserName(user);
    session->SetUserRoles(std::move(roles));
    manager.Register(session);

    if (s.OnConnect) {
        ScopedCallSession scope(*session);
        TDSConnectEventObject e{session};
        try {
            s.OnConnect(e);
        } catch (const std::exception& ex) {
            ReportError(s, session, ex);
            // A handler that throws refuses the client just like one that closes the session; the
            // Closed check below covers both. Neither was admitted, so no OnDisconnect follows.
            manager.CloseSession(session->Name());
        } catch (...) {
            manager.CloseSession(session->Name());
        }
    }
    if (session->Closed())
        return nullptr;

    bool closedMeanwhile = false;
    {
        std::lock_guard lock(s.impl_->admittedMutex);
        // Closed between the check above and here: the close listener did not know the session yet.
        if (session->Closed())
            closedMeanwhile = true;
        else
            s.impl_->admitted.insert(session->Name());
    }
    if (closedMeanwhile) {
        // This session got through OnConnect, so its OnDisconnect is fired here in place of the
        // listener.
        if (s.OnDisconnect) {
            TDSConnectEventObject e{session};
            try {
                s.OnDisconnect(e);
            } catch (...) {
            }
        }
        return nullptr;
    }
    return session;
}

CallOutcome ServerAccess::Call(TDSServer& s, const TDSAuthenticationManager* auth,
                               const std::shared_ptr<TDSSession>& session, std::string_view moduleClassName,
                               std::string_view methodName, const boost::json::array& inputs,
                               const std::vector<rtl::TBytes>* inputBytes)
{
    CallOutcome out;
    // Checked before anything else, so a call on an ended session reports no error event and runs
    // no OnCallEnd.
    if (!session || session->Closed()) {
        out.Status = CallStatus::SessionClosed;
        out.Error = "Session has expired";
        return out;
    }
    try {
        auto [cls, method] = FindCalled(s, moduleClassName, methodName);
        // The lookup comes first so that Authorize gets the registered spelling of class and
        // method, whatever case the client wrote. A null manager means no authorization step.
        if (auth) {
            TDSAuthorizeEventObject e{session, session->UserName(), session->UserRoles(), cls->ModuleClassName(),
                                      method->Name()};
            bool allowed;
            {
                ScopedCallSession scope(*session);
                allowed = auth->Authorize(e);
            }
            if (!allowed) {
                out.Status = CallStatus::Forbidden;
                out.Error = "Acesso negado: " + cls->ModuleClassName() + "." + method->Name();
                ReportError(s, session, "EDSAuthorizationError", out.Error);
                return out;
            }
        }
        DeferredBytes deferred(out.Bytes);
        RequestBytesScope requestBytes(inputBytes);
        out.Result = InvokeFound(*session, *cls, *method, inputs);
    } catch (const EDSMethodNotFound& e) {
        out.Status = CallStatus::NotFound;
        out.Error = e.what();
        ReportError(s, session, e);
    } catch (const std::exception& e) {
        out.Status = CallStatus::Failed;
        // The client and OnError get the same text, already passed through CutEchoes with the
        // call's inputs.
        out.Error = CutEchoes(e.what(), inputs);
        ReportError(s, session, rtl::ExceptionClassName(e), out.Error);
    } catch (...) {
        out.Status = CallStatus::Failed;
        out.Error = "Erro desconhecido";
        ReportError(s, session, "Exception", out.Error);
    }
    if (s.OnCallEnd) {
        // The scope opened inside InvokeFound has ended by now, so the session is made the calling
        // one again. A failing handler is reported but leaves the outcome as it is.
        ScopedCallSession scope(*session);
        try {
            s.OnCallEnd(*session);
        } catch (const std::exception& e) {
            ReportError(s, session, e);
        } catch (...) {
        }
    }
    return out;
}

} // namespace detail

} // namespace rpc
