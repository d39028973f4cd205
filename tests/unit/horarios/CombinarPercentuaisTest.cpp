// Two successive percentage reductions combined into one, cut (not rounded) to two decimals.
#include "modules/horarios/uSMHorarios.h"

#include <gtest/gtest.h>

TEST(CombinarPercentuais, SuccessiveReductionsCombineAndAreCutToCents)
{
    struct Caso {
        rtl::Currency a, b;
        std::int64_t esperado; // raw, in ten-thousandths
    };
    const Caso casos[] = {
        {10, 20, 280000},                                               // 100 - 90 x 0.8
        {20, 10, 280000},                                               // the order does not matter
        {0, 0, 0},
        {100, 37, 1000000},
        {rtl::Currency::FromRaw(100050), 0, 100000},                    // 10.005: cut, not rounded
        {rtl::Currency::FromRaw(333300), rtl::Currency::FromRaw(333300), 555500}, // 100 - 66.67 x 0.6667 = 55.5511
        {15, 15, 277500},                                               // 27.75 exactly
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CombinarPercentuais(c.a, c.b).Raw(), c.esperado) << c.a.ToDouble() << " " << c.b.ToDouble();
}
