#pragma once
// The fare unit: cutting amounts to decimal places (Truncar, Arredondar), rounding a Currency to
// cents, and the leg fare look-up TZuTarifa (fare, reference fare, insurance, boarding fee, toll,
// ferry, additional fares, kilometres and the line-resource discount of one leg).
//
// Truncar and Arredondar take a Currency amount widened to extended precision and give a value
// that, stored back into a Currency, is exactly the decimal meant for 0 to 4 places. The scaled
// amount is brought to 15 significant digits through text before it is cut, so floating-point
// noise never decides the outcome (1.15 truncated at 2 places stays 1.15).
#include "platform/rtl/Currency.h"

#include <cstdint>

// Drops the digits beyond `places` decimals (toward zero on both signs).
long double Truncar(long double value, std::int32_t places);
// Rounds to `places` decimals, a remainder of exactly one half away from zero.
long double Arredondar(long double value, std::int32_t places);
// Rounds a Currency to cents from its exact ten-thousandths, a tie to the even cent
// (50.625 -> 50.62, 1.015 -> 1.02).
rtl::Currency ArredondarCentavos(rtl::Currency value);
