#include "platform/rtl/Currency.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace rtl {

void detail::CurrencyOverflow() { throw EOverflow("Floating point overflow"); }

namespace {

constexpr long double kScale = 10000.0L;
constexpr long double kTwo63 = 9223372036854775808.0L;

// The final store of an x87 Currency expression: round to an integer, ties to even, and range check.
std::int64_t StoreRaw(long double scaled)
{
    if (std::isnan(scaled))
        throw EInvalidOp("Invalid floating point operation");
    long double r = std::rint(scaled);
    if (r >= kTwo63 || r < -kTwo63)
        throw EOverflow("Floating point overflow");
    return static_cast<std::int64_t>(r);
}

[[noreturn]] void ZeroDivide() { throw EZeroDivide("Division by zero"); }

} // namespace

Currency::Currency(double v) : raw_(StoreRaw(static_cast<long double>(v) * kScale)) {}

Currency::Currency(long double v) : raw_(StoreRaw(v * kScale)) {}

// The raw values are loaded exactly into 80-bit registers; their product is divided once by the scale.
Currency operator*(Currency a, Currency b)
{
    long double p = static_cast<long double>(a.raw_) * static_cast<long double>(b.raw_);
    return Currency::FromRaw(StoreRaw(p / kScale));
}

// Currency times a float: the scale of the currency operand carries over to the result unchanged.
Currency operator*(Currency a, double b)
{
    return Currency::FromRaw(StoreRaw(static_cast<long double>(a.raw_) * static_cast<long double>(b)));
}

Currency operator/(Currency a, Currency b)
{
    if (b.raw_ == 0)
        ZeroDivide();
    long double n = static_cast<long double>(a.raw_) * kScale;
    return Currency::FromRaw(StoreRaw(n / static_cast<long double>(b.raw_)));
}

Currency operator/(Currency a, double b)
{
    if (b == 0)
        ZeroDivide();
    return Currency::FromRaw(StoreRaw(static_cast<long double>(a.raw_) / static_cast<long double>(b)));
}

Currency operator/(Currency a, int b)
{
    if (b == 0)
        ZeroDivide();
    return Currency::FromRaw(StoreRaw(static_cast<long double>(a.raw_) / static_cast<long double>(b)));
}

} // namespace rtl
