// The percent of an amount, rounded once to the cent from the exact product, a tie to the even cent.
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "platform/rtl/Currency.h"

#include <gtest/gtest.h>

namespace {

rtl::Currency R(std::int64_t raw) { return rtl::Currency::FromRaw(raw); }

TEST(PercentualDe, ExactProductRoundedOnceToTheEvenCent)
{
    struct Caso {
        std::int64_t valor, percentual, esperado; // ten-thousandths
    } casos[] = {
        {1000000, 100000, 100000},   // 10 % of 100.00 = 10.00
        {1012500, 500000, 506200},   // 50 % of 101.25 = 50.625, a tie: 50.62
        {-1012500, 500000, -506200}, // -50.625: -50.62
        {1013500, 500000, 506800},   // 50.675, a tie: 50.68
        {1000000, -100000, -100000}, // a negative percentage: -10.00
        {1234567, 123456, 152400},   // 123.4567 x 12.3456 % = 15.2414...: 15.24
        {1001000, 50000, 50000},     // 5 % of 100.10 = 5.005, a tie: 5.00
        {1001, 50000, 100},          // 5 % of 0.1001 = 0.005005, just above the tie: 0.01
        {999, 50000, 0},             // 0.004995: 0.00
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(precificacao::PercentualDe(R(c.valor), R(c.percentual)).Raw(), c.esperado);
    }
}

} // namespace
