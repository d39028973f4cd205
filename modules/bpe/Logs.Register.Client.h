#pragma once
// The BPe module's own TLog: an instance of its own over the one implementation of
// common/Logs.Register.h (same lines, same lock per file), reached as LogsRegisterClient::TLog.
#include "common/Logs.Register.h"

namespace LogsRegisterClient {

class TLog : public ::TLog {
public:
    // The module's instance (distinct from ::TLog::Instance()).
    static TLog* Instance();

private:
    TLog() = default;
};

} // namespace LogsRegisterClient
