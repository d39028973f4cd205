#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(Math, RoundTiesToEvenAndRangeError)
{
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(-2.5L), -2);
    EXPECT_EQ(Round(2.6L), 3);
    EXPECT_THROW(Round(1e30L), EInvalidOp);
    EXPECT_EQ(Trunc(-1.7L), -1);
    EXPECT_EQ(Int(-1.7L), -1.0L);
    EXPECT_EQ(static_cast<double>(Frac(-1.25L)), -0.25);
}

TEST(Math, RoundToAndSimpleRoundTo)
{
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundTo(1.125, -2)), 1.12); // exact tie -> even
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundTo(1.245, -2)), 1.25); // binary value above the tie
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundTo(1234567, 3)), 1235000);
    EXPECT_DOUBLE_EQ(static_cast<double>(SimpleRoundTo(1.235)), 1.24);
    EXPECT_DOUBLE_EQ(static_cast<double>(SimpleRoundTo(1.125, -2)), 1.13);
    EXPECT_DOUBLE_EQ(static_cast<double>(SimpleRoundTo(-1.125, -2)), -1.13);
}
