/*
 * Counts the open trace scopes of each thread, so that building an Exception captures a call stack
 * while the raising thread's count is above zero and otherwise stores a default TStackTrace.
 */
#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {
thread_local int tracing = 0; // the ExceptionTraceScopes open on this thread
} // namespace

ExceptionTraceScope::ExceptionTraceScope() noexcept { ++tracing; }
ExceptionTraceScope::~ExceptionTraceScope() { --tracing; }
bool ExceptionTraceScope::Active() noexcept { return tracing > 0; }

Exception::Exception(const std::string& message)
    : std::runtime_error(message), trace_(tracing > 0 ? TStackTrace::Capture(1) : TStackTrace())
{
}

EAbort::EAbort() : Exception("Operation aborted") {}

void Abort() { throw EAbort(); }

const char* ExceptionClassName(const std::exception& e)
{
    // The pointer cast yields null for foreign exceptions instead of throwing.
    if (const auto* ours = dynamic_cast<const Exception*>(&e))
        return ours->ClassName();
    return "Exception";
}

} // namespace rtl
