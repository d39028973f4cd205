#include "platform/rtl/Exceptions.h"

namespace rtl {

Exception::Exception(const std::string& message) : std::runtime_error(message), trace_(TStackTrace::Capture(1)) {}

EAbort::EAbort() : Exception("Operation aborted") {}

void Abort() { throw EAbort(); }

const char* ExceptionClassName(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&e))
        return ours->ClassName();
    return "Exception";
}

} // namespace rtl
