#include "platform/rtl/Exceptions.h"

namespace rtl {

const char* ExceptionClassName(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&e))
        return ours->ClassName();
    return "Exception";
}

} // namespace rtl
