// Half an amount, rounded once to the cent from the exact half, a tie to the even cent: the half fares
// of the benefit adjustments.
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "platform/rtl/Currency.h"

#include <gtest/gtest.h>

namespace {

TEST(MetadeDe, ExactHalfRoundedOnceToTheEvenCent)
{
    struct Caso {
        std::int64_t valor, esperado; // ten-thousandths
    } casos[] = {
        {1012500, 506200},   // 101.25: 50.625, a tie: 50.62
        {-1012500, -506200}, // R(-50.625) = -50.62
        {1013500, 506800},   // 50.675: 50.68
        {777800, 388900},    // 77.78: 38.89
        {300, 200},          // 0.03: 0.015, a tie: 0.02
        {500, 200},          // 0.05: 0.025, a tie: 0.02
        {-300, -200},
        {1013, 500},         // 0.1013: 0.05065, above the tie: 0.05
        {1, 0},              // 0.0001: 0.00005
        {1234567, 617300},   // 123.4567: 61.72835: 61.73
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(precificacao::MetadeDe(rtl::Currency::FromRaw(c.valor)).Raw(), c.esperado);
    }
}

} // namespace
