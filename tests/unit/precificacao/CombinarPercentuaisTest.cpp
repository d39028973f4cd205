// Two percentage reductions combined into one: each intermediate amount is stored as a Currency
// (ties to the even ten-thousandth), the result cut to 2 decimals, under any process number format.
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

rtl::Currency C(double v) { return rtl::Currency(v); }

class FormatoDoProcesso {
public:
    explicit FormatoDoProcesso(char decimal) : antes_(rtl::FormatSettings())
    {
        rtl::TFormatSettings fs = antes_;
        fs.DecimalSeparator = decimal;
        fs.ThousandSeparator = decimal == ',' ? '.' : ',';
        rtl::SetFormatSettings(fs);
    }
    ~FormatoDoProcesso() { rtl::SetFormatSettings(antes_); }

private:
    rtl::TFormatSettings antes_;
};

TEST(CombinarPercentuais, CutsTheCombinedReductionUnderCommaAndPoint)
{
    struct Caso {
        double a, b, esperado;
    };
    const Caso casos[] = {
        {10, 10, 19.00},        // not 20
        {15, 7.5, 21.37},       // R = 78.625, 21.375 cut
        {33.33, 33.33, 55.55},  // R = 44.4489 after the stored 22.2211
        {-10, 10, 1.00},        // a surcharge, then a reduction
        {0, 0, 0.00},
        {100, 37, 100.00},
        {12.5, 0, 12.50},
        {0.01, 0.01, 0.02},     // 99.980001 is stored as 99.9800 before the cut
    };
    for (char decimal : {',', '.'}) {
        FormatoDoProcesso formato(decimal);
        for (const Caso& c : casos)
            EXPECT_EQ(TSMPrecificacao::CombinarPercentuais(C(c.a), C(c.b)), C(c.esperado))
                << c.a << " e " << c.b << " com separador " << decimal;
    }
}

TEST(CombinarPercentuais, OrderDoesNotMatterWhenNothingIsRounded)
{
    const double pares[][2] = {{10, 20}, {50, 25}, {-20, 5}, {2.5, 40}};
    for (const auto& p : pares)
        EXPECT_EQ(TSMPrecificacao::CombinarPercentuais(C(p[0]), C(p[1])),
                  TSMPrecificacao::CombinarPercentuais(C(p[1]), C(p[0])))
            << p[0] << " e " << p[1];
}

TEST(CombinarPercentuais, IntermediateAmountsRoundTiesToTheEvenTenThousandth)
{
    // 99.99 − 0.5 × 99.99 / 100 = 99.49005, a tie at the fifth decimal: stored as 99.4900 (even), so
    // the result is 100 − 99.49 = 0.51 (99.4901 would give 0.50).
    EXPECT_EQ(TSMPrecificacao::CombinarPercentuais(C(0.01), C(0.5)), C(0.51));
}

} // namespace
