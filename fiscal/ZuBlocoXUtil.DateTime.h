#pragma once
#include "platform/rtl/DateTime.h"

#include <string_view>

namespace fiscal {

// "yyyymmddhhnnss" (trimmed); a field that is not a number counts 0; 0 when the values form no
// date and time.
rtl::TDateTime LerDataHoraCompacta(std::string_view texto);

} // namespace fiscal
