#include "platform/rpc/CallContext.h"

#include <utility>

namespace rpc {

namespace {
thread_local TDSSession* tlsSession = nullptr;
thread_local std::string tlsName;
} // namespace

TDSSession* CurrentSession() { return tlsSession; }

const std::string& CurrentSessionName() { return tlsName; }

ScopedCallSession::ScopedCallSession(TDSSession* session, std::string name)
    : previousSession_(tlsSession), previousName_(std::move(tlsName))
{
    tlsSession = session;
    tlsName = std::move(name);
}

ScopedCallSession::~ScopedCallSession()
{
    tlsSession = previousSession_;
    tlsName = std::move(previousName_);
}

} // namespace rpc
