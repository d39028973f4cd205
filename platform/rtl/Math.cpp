#include "platform/rtl/Math.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace rtl {

namespace {

constexpr long double kTwo63 = 9223372036854775808.0L;

std::int64_t ToInt64(long double integral)
{
    if (std::isnan(integral) || integral >= kTwo63 || integral < -kTwo63)
        throw EInvalidOp("Invalid floating point operation");
    return static_cast<std::int64_t>(integral);
}

// 10^n by repeated squaring in extended precision, and 1/10^n for a negative n, as the runtime's IntPower.
long double PowerOfTen(int n)
{
    unsigned e = static_cast<unsigned>(n < 0 ? -n : n);
    long double result = 1.0L;
    long double base = 10.0L;
    while (e != 0) {
        if (e & 1u)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0L / result : result;
}

} // namespace

std::int64_t Round(long double v) { return ToInt64(std::rint(v)); }

std::int64_t Trunc(long double v) { return ToInt64(std::trunc(v)); }

long double Int(long double v) { return std::trunc(v); }

long double Frac(long double v) { return v - std::trunc(v); }

long double RoundTo(long double v, int digit)
{
    // The scaled value is rounded to nearest, ties to even (the runtime forces that mode here).
    long double factor = PowerOfTen(digit);
    return std::rint(v / factor) * factor;
}

long double SimpleRoundTo(long double v, int digit)
{
    long double factor = PowerOfTen(digit);
    if (v < 0)
        return std::trunc(v / factor - 0.5L) * factor;
    return std::trunc(v / factor + 0.5L) * factor;
}

} // namespace rtl
