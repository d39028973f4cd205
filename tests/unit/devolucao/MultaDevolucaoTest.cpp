// The refund fine: 5 % of its base to the cent, an exact half to the even cent, exact on the
// currency's ten-thousandths (no binary fraction can push a half either way).
#include "modules/devolucao/MultaDevolucao.h"

#include <gtest/gtest.h>

namespace {

using rtl::Currency;

Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }

TEST(CalcularMulta, FivePercentHalfToEvenCent)
{
    struct Caso {
        std::int64_t base;  // ten-thousandths
        std::int64_t multa; // ten-thousandths
    };
    const Caso casos[] = {
        {1000000, 50000},   // 100.00 -> 5.00
        {25000, 1200},      // 2.50 -> 0.125 -> 0.12 (even)
        {75000, 3800},      // 7.50 -> 0.375 -> 0.38 (even)
        {35000, 1800},      // 3.50 -> 0.175 -> 0.18
        {45000, 2200},      // 4.50 -> 0.225 -> 0.22
        {25001, 1300},      // 2.5001 -> just over the half
        {24999, 1200},      // 2.4999 -> just under
        {0, 0},
        {1999, 100},        // 0.1999 -> 0.009995 -> 0.01
        {999, 0},           // 0.0999 -> 0.004995 -> 0.00
        {-25000, -1200},    // mirrored
        {-75000, -3800},
        {123456789, 6172800}, // 12345.6789 -> 617.283945 -> 617.28
    };
    for (const auto& c : casos)
        EXPECT_EQ(devolucao::CalcularMulta(C(c.base)).Raw(), c.multa) << "base " << c.base;
}

} // namespace
