#pragma once
// Currency: a signed 64-bit count of ten-thousandths (four decimals), exact for + and -.
// Products and quotients are computed in 80-bit extended precision and rounded once, ties to
// even, as the 32-bit runtime evaluates them.
#include <compare>
#include <cstdint>
#include <string>

namespace rtl {

namespace detail {
[[noreturn]] void CurrencyOverflow(); // raises EOverflow
} // namespace detail

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int v) : raw_(static_cast<std::int64_t>(v) * Scale) {}
    constexpr Currency(long v) : raw_(Scaled(v)) {}
    constexpr Currency(long long v) : raw_(Scaled(v)) {}
    // Double to currency: times 10000 in extended precision, ties to even; out of range raises EOverflow.
    Currency(double v);
    Currency(long double v);

    static constexpr Currency FromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    constexpr std::int64_t Raw() const { return raw_; }

    // raw / 10000 in extended precision, then stored as a double (as the x87 code does).
    double ToDouble() const { return static_cast<double>(static_cast<long double>(raw_) / Scale); }
    long double ToExtended() const { return static_cast<long double>(raw_) / Scale; }
    explicit operator double() const { return ToDouble(); }

    // Sums are exact; a result outside the range raises EOverflow instead of wrapping.
    friend constexpr Currency operator+(Currency a, Currency b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a.raw_, b.raw_, &r))
            detail::CurrencyOverflow();
        return FromRaw(r);
    }
    friend constexpr Currency operator-(Currency a, Currency b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a.raw_, b.raw_, &r))
            detail::CurrencyOverflow();
        return FromRaw(r);
    }
    friend constexpr Currency operator-(Currency a) { return Currency() - a; }
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }

    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, double b);
    friend Currency operator*(double a, Currency b) { return b * a; }
    friend Currency operator*(Currency a, int b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a.raw_, static_cast<std::int64_t>(b), &r))
            detail::CurrencyOverflow();
        return FromRaw(r);
    }
    friend Currency operator*(int a, Currency b) { return b * a; }
    friend Currency operator/(Currency a, Currency b); // EZeroDivide on 0
    friend Currency operator/(Currency a, double b);
    friend Currency operator/(Currency a, int b);
    Currency& operator*=(Currency b) { return *this = *this * b; }
    Currency& operator*=(double b) { return *this = *this * b; }
    Currency& operator/=(Currency b) { return *this = *this / b; }
    Currency& operator/=(double b) { return *this = *this / b; }

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    static constexpr std::int64_t Scaled(long long v)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(static_cast<std::int64_t>(v), Scale, &r))
            detail::CurrencyOverflow();
        return r;
    }

    std::int64_t raw_ = 0;
};

constexpr Currency MinCurrency = Currency::FromRaw(INT64_MIN);
constexpr Currency MaxCurrency = Currency::FromRaw(INT64_MAX);

} // namespace rtl
