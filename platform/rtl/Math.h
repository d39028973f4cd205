#pragma once
// Rounding as the runtime does it.
#include <cstdint>

namespace rtl {

std::int64_t Round(long double v);   // ties to even; out of Int64 range raises EInvalidOp
std::int64_t Trunc(long double v);   // toward zero
long double Int(long double v);      // toward zero, as a float
long double Frac(long double v);     // v - Int(v), sign of v
long double RoundTo(long double v, int digit);          // digit -20..20, ties to even (1.125,-2 -> 1.12)
long double SimpleRoundTo(long double v, int digit = -2); // ties away from zero (1.235 -> 1.24)

} // namespace rtl
