#pragma once
// The session of the remote call that the current thread is running. The transport sets it for the
// length of a call; code anywhere in the call reads it (connection maps, debug log, modules).
#include <string>

namespace rpc {

class TDSSession;

TDSSession* CurrentSession();           // nullptr outside a call
const std::string& CurrentSessionName(); // "" outside a call

// Sets the calling thread's session for its lifetime and restores the previous one afterwards.
class ScopedCallSession {
public:
    ScopedCallSession(TDSSession* session, std::string name);
    ~ScopedCallSession();
    ScopedCallSession(const ScopedCallSession&) = delete;
    ScopedCallSession& operator=(const ScopedCallSession&) = delete;

private:
    TDSSession* previousSession_;
    std::string previousName_;
};

} // namespace rpc
