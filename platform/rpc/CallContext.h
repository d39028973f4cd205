#pragma once
// The session of the remote call that the current thread is running. The transport sets it for the
// length of a call; code anywhere in the call reads it (connection maps, debug log, modules).
#include <string>

namespace rpc {

class TDSSession;

TDSSession* CurrentSession();           // nullptr outside a call
const std::string& CurrentSessionName(); // "" outside a call

// Sets the calling thread's session for its lifetime and restores the previous one afterwards.
// The first form keeps its own copy of the name; the second reads the session's own name, so that
// the scope of every call costs no copy (the session must outlive the scope, as a call's does).
class ScopedCallSession {
public:
    ScopedCallSession(TDSSession* session, std::string name);
    explicit ScopedCallSession(TDSSession& session);
    ~ScopedCallSession();
    ScopedCallSession(const ScopedCallSession&) = delete;
    ScopedCallSession& operator=(const ScopedCallSession&) = delete;

private:
    TDSSession* previousSession_;
    const std::string* previousName_;
    std::string name_; // the first form's copy
};

} // namespace rpc
