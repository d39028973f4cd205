/*
 * Checks decimal money arithmetic on a 64-bit integer that counts ten-thousandths. Most checks
 * compare this raw integer, so a rounding error in the last digit cannot hide behind a conversion
 * to double. Products, quotients and conversions round to the nearest raw step with ties to even,
 * and results out of range raise an exception.
 */
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using rtl::Currency;
using rtl::MaxCurrency;
using rtl::MinCurrency;

namespace {

// Takes the value in ten-thousandths: Raw(5000) is 0.5.
Currency Raw(std::int64_t r) { return Currency::FromRaw(r); }

} // namespace

TEST(Currency, ProductIsRoundedOnceTiesToEven)
{
    // The raw result is a * b / 10000 rounded: 3 * 5000 / 10000 = 1.5 goes to 2, and 5 * 5000 /
    // 10000 = 2.5 also goes to 2.
    struct Case {
        std::int64_t a, b, expected; // raw values
    } cases[] = {
        {1, 5000, 0},              // 0.0001 x 0.5 = 0.00005 -> tie -> 0
        {3, 5000, 2},              // 0.00015 -> tie -> 0.0002
        {5, 5000, 2},              // 0.00025 -> tie -> 0.0002
        {7, 5000, 4},              // 0.00035 -> tie -> 0.0004
        {199900, 750, 14992},      // 19.99 x 0.075 = 1.49925 -> 1.4992
        {11824200, 145, 171451},   // 1182.42 x 0.0145 = 17.145090 -> 17.1451 (not cut to 17.1450)
        {-3, 5000, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ((Raw(c.a) * Raw(c.b)).Raw(), c.expected) << c.a << " x " << c.b;
}

TEST(Currency, ChainedProductKeepsTheExtendedIntermediate)
{
    // 1.45 x 0.01 = 0.0145 exactly, then 1182.42 x 0.0145 = 17.14509 -> 17.1451 (32-bit runtime).
    Currency r = Currency(1182.42) * (Currency(1.45) * Currency(0.01));
    EXPECT_EQ(r.Raw(), 171451);
}

TEST(Currency, QuotientRoundsToNearestTiesToEven)
{
    EXPECT_EQ((Currency(10) / Currency(3)).Raw(), 33333);
    EXPECT_EQ((Currency(20) / Currency(3)).Raw(), 66667);
    EXPECT_EQ((Raw(1) / Currency(2)).Raw(), 0);
    EXPECT_EQ((Raw(3) / Currency(2)).Raw(), 2);
    // 5 / 2 = 2.5 raw steps, a tie that goes to the even 2.
    EXPECT_EQ((Raw(5) / 2).Raw(), 2);
    EXPECT_EQ((Currency(100) / 7).Raw(), 142857);
    EXPECT_EQ((Currency(1) / 8.0).Raw(), 1250);
    EXPECT_EQ((Currency(-10) / Currency(3)).Raw(), -33333);
}

TEST(Currency, DoubleConversionScalesInExtendedTiesToEven)
{
    // The double is scaled by 10000 before rounding, so 0.03125 becomes 312.5 and then 312. Most
    // decimal fractions are not exact in binary and fall slightly to one side of the tie.
    struct Case {
        double v;
        std::int64_t raw;
    } cases[] = {
        {0.03125, 312},   // exactly 312.5 -> even
        {0.09375, 938},   // exactly 937.5 -> even
        {0.28125, 2812},
        {1.23455, 12346}, // binary value slightly above the half
        {2.00005, 20000}, // binary value slightly below the half
        {0.1, 1000},
        {-0.03125, -312},
        {1234.5, 12345000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency(c.v).Raw(), c.raw) << c.v;
    EXPECT_DOUBLE_EQ(Currency(12.5).ToDouble(), 12.5);
    EXPECT_EQ((Currency(10.0) * 0.15).Raw(), 15000);
}

TEST(Currency, RangeAndDivisionErrors)
{
    EXPECT_THROW(Currency(1e15), rtl::EOverflow);
    EXPECT_THROW(Currency(-1e15), rtl::EOverflow);
    // The largest raw value, 9223372036854775807, is 922337203685477.5807, so this fits while 1e15
    // does not.
    EXPECT_NO_THROW(Currency(922337203685477.0));
    EXPECT_THROW(Currency(900000000000000.0) * Currency(10), rtl::EOverflow);
    try {
        (void)(Currency(1) / Currency(0));
        FAIL();
    } catch (const rtl::EZeroDivide& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
        EXPECT_STREQ(e.ClassName(), "EZeroDivide");
    }
    EXPECT_THROW((void)(Currency(1) / 0), rtl::EZeroDivide);
    EXPECT_THROW((void)(Currency(1) / 0.0), rtl::EZeroDivide);
}

TEST(Currency, SumsAreExact)
{
    // Each 0.1 is stored as exactly 1000, so a thousand of them give 100 without the drift a sum
    // of doubles would show.
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += Currency(0.1);
    EXPECT_EQ(total, Currency(100));
    EXPECT_LT(Currency(0.1), Currency(0.2));
}

TEST(Currency, OverflowIsRaisedNotWrapped)
{
    EXPECT_THROW(MaxCurrency + Currency::FromRaw(1), rtl::EOverflow);
    EXPECT_THROW(MinCurrency - Currency::FromRaw(1), rtl::EOverflow);
    // The positive counterpart would lie beyond MaxCurrency, so even a negation can overflow.
    EXPECT_THROW(-MinCurrency, rtl::EOverflow);
    EXPECT_THROW(MaxCurrency * 2, rtl::EOverflow);
    EXPECT_THROW(Currency(1000000000000000LL), rtl::EOverflow);
    Currency c = MaxCurrency;
    EXPECT_THROW(c += Currency::FromRaw(1), rtl::EOverflow);
    // The failed addition left the old value in place.
    EXPECT_EQ(c, MaxCurrency);
}
