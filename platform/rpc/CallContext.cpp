/*
 * Keeps the running call's session and name in two thread-local pointers; each scope saves,
 * replaces and restores both, so nested scopes must end in reverse order, on the thread that
 * opened them.
 */
#include "platform/rpc/CallContext.h"

#include "platform/rpc/Session.h"

#include <utility>

namespace rpc {

namespace {
const std::string kNoName;
thread_local TDSSession* tlsSession = nullptr;
// Starts at a real string, so CurrentSessionName can dereference it without a null check.
thread_local const std::string* tlsName = &kNoName;
} // namespace

TDSSession* CurrentSession() { return tlsSession; }

const std::string& CurrentSessionName() { return *tlsName; }

ScopedCallSession::ScopedCallSession(TDSSession* session, std::string name)
    : previousSession_(tlsSession), previousName_(tlsName), name_(std::move(name))
{
    tlsSession = session;
    tlsName = &name_;
}

ScopedCallSession::ScopedCallSession(TDSSession& session)
    : previousSession_(tlsSession), previousName_(tlsName)
{
    tlsSession = &session;
    tlsName = &session.Name();
}

ScopedCallSession::~ScopedCallSession()
{
    tlsSession = previousSession_;
    tlsName = previousName_;
}

} // namespace rpc
