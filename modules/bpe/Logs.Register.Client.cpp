/*
 * Creates the module's single log object on first use.
 */
#include "modules/bpe/Logs.Register.Client.h"

namespace LogsRegisterClient {

TLog* TLog::Instance()
{
    // Initialised once, even under concurrent first calls.
    static TLog instance;
    return &instance;
}

} // namespace LogsRegisterClient
