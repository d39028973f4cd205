#pragma once
// Whether a sale is priced by its travel date: a rule by date of type 2 has a validity, not
// cancelled, that covers the day of DataViagem. Asked on the calling session's read connection. The
// fare, schedule and sales modules all answer with this one routine.
#include "platform/rtl/DateTime.h"

namespace tarifa {

bool VendaPorDataViagemVigencia(rtl::TDateTime DataViagem);

} // namespace tarifa
