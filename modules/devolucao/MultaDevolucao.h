#pragma once
// The refund fine: 5 % of its base (fare + intermediation + service fee), rounded to the cent with an
// exact half going to the even cent. One routine for every refund path (eligibility, confirmation,
// refunds prepared through the entities, stored-refund confirmation), so that they never disagree.
#include "platform/rtl/Currency.h"

namespace devolucao {

// 100.00 -> 5.00; 2.50 -> 0.12; 7.50 -> 0.38. Exact: computed on the currency's ten-thousandths,
// never through a binary fraction. A negative base gives the mirrored (negative) fine.
rtl::Currency CalcularMulta(rtl::Currency base);

} // namespace devolucao
