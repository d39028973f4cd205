// The tax text that the single-ticket print and the reprint hand to the layout generator: the rate and
// the amount over the fare in the process number format (shortest, decimal comma), the amount cut and
// not rounded to cents.
#include "modules/vendas/TributosLayout.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// The service's number format (decimal comma, thousands point) for the test, then the one before.
class FormatoDoServico {
public:
    FormatoDoServico() : antes_(rtl::FormatSettings())
    {
        rtl::TFormatSettings fs = antes_;
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
        rtl::SetFormatSettings(fs);
    }
    ~FormatoDoServico() { rtl::SetFormatSettings(antes_); }

private:
    rtl::TFormatSettings antes_;
};

} // namespace

TEST(TributosLayout, RateAndAmountCutToCents)
{
    FormatoDoServico formato;
    struct Caso {
        double tarifa, taxa;
        const char* texto;
    };
    const Caso casos[] = {
        {100, 12, "12;12;"},
        {33.33, 17.5, "17,5;5,83;"}, // 5,83275
        {33.33, 12, "12;3,99;"},     // 3,9996: cut, not rounded to 4,00
        {1234.56, 0, "0;0;"},
        {80, 12.345678, "12,3457;9,87;"}, // the rate at four decimals first
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vendas::TextoTributoLayout(rtl::Currency(c.tarifa), c.taxa), c.texto) << c.tarifa << " " << c.taxa;
}
