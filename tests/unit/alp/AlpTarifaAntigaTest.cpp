// The arithmetic of the older ALP reservation conversion (AlpVendaItemReserva): the fare and discounts
// of a fare-less reservation from the fare service and its effective rule, and the complement values
// from the fare-and-discount search. Money exact to the cent, half away from zero.
#include "modules/alp/AlpVendaReserva.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs tables of fares through alp::TarifaAntiga and alp::ComplementoAntigo and compares the
// results as text joined with "|", so one failed comparison shows the whole result. M turns a
// decimal literal into a currency by scaling to four decimals and adding half a unit with the sign
// of the literal before the cast truncates, so "1.005" becomes raw 10050. T prints the raw value
// back with its four decimals. A result left unrounded, such as 3.3330, therefore differs from the
// expected 3.3300 instead of being hidden by formatting.
rtl::Currency M(const char* v)
{
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(std::stold(v) * 10000 + (v[0] == '-' ? -0.5L : 0.5L)));
}
// Four decimals from the raw value: a fraction of a cent shows.
std::string T(rtl::Currency v)
{
    // The magnitude is split and the sign printed apart, because integer division would lose it
    // below one unit: raw -5000 gives 0 for the whole part, yet must read "-0.5000". The "%04lld"
    // keeps leading zeros, so raw 500 reads "0.0500".
    const std::int64_t r = v.Raw() < 0 ? -v.Raw() : v.Raw();
    char b[40];
    std::snprintf(b, sizeof b, "%s%lld.%04lld", v.Raw() < 0 ? "-" : "", static_cast<long long>(r / 10000),
                  static_cast<long long>(r % 10000));
    return b;
}

TEST(AlpTarifaAntiga, TheFareAndDiscountsOfAFareLessReservation)
{
    struct Caso {
        const char* nome;
        const char* tarifa;
        const char* recurso;
        alp::TRegraEfetiva regra;
        bool idoso;
        std::string esperado; // Tarifa|Recurso|Efetivo
    };
    // The last two arguments are easily swapped: the fourth is the value taken off the fare by a
    // net rule, the fifth the value reported in Efetivo.
    const auto R = [](const char* tipo, const char* pct, const char* valorTarifa, const char* liquido, const char* cheio) {
        return alp::TRegraEfetiva{tipo, M(pct), M(valorTarifa), M(liquido), M(cheio)};
    };
    // Rounding happens at intermediate steps, and the order shows in the cents. Net rule with a
    // resource discount: 33.33 - 1 = 32.33, 10% is 3.23, leaving 30.10. Elderly on a net rule:
    // 16.67 - 1.67 = 15.00. Elderly at 12.5% on a full-fare rule: 16.67 gives 2.08, reported in
    // Efetivo while the fare stays 16.67.
    const std::vector<Caso> casos = {
        {"no rule", "33.33", "0", {}, false, "33.3300|0.0000|0.0000"},
        {"resource discount rounded half away from zero", "33.33", "1.005", {}, false, "33.3300|1.0100|0.0000"},
        {"elderly: each value halved to the cent", "33.33", "1.01", {}, true, "16.6700|0.5100|0.0000"},
        {"percentage on a full-fare rule: on the fare", "33.33", "1", R("Cheia", "10", "0", "0", "0"), false, "33.3300|1.0000|3.3300"},
        {"percentage on a net rule: off the fare, after the resource", "33.33", "1", R("Líquida", "10", "0", "0", "0"), false,
         "30.1000|1.0000|0.0000"},
        {"elderly, percentage on a net rule: the halves less the half discount", "33.33", "0", R("Líquida", "10", "0", "0", "0"),
         true, "15.0000|0.0000|0.0000"},
        {"elderly, percentage on a full-fare rule: on the half fare", "33.33", "0", R("Cheia", "12.5", "0", "0", "0"), true,
         "16.6700|0.0000|2.0800"},
        {"net rule by value, then a full value", "33.33", "0", R("Líquida", "0", "0", "5", "2"), false, "28.3300|0.0000|2.0000"},
        {"net rule without value: stops before the full value", "33.33", "0", R("Líquida", "0", "0", "0", "2"), false,
         "33.3300|0.0000|0.0000"},
        {"full value alone", "33.33", "0", R("Cheia", "0", "0", "0", "2"), false, "33.3300|0.0000|2.0000"},
        {"a priced rule (fare value) gives no percentage discount", "33.33", "0", R("Precificação", "0", "30", "0", "0"), false,
         "33.3300|0.0000|0.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const alp::TPrecoReserva p = alp::TarifaAntiga(M(c.tarifa), M(c.recurso), c.regra, c.idoso);
        EXPECT_EQ(T(p.Tarifa) + "|" + T(p.Recurso) + "|" + T(p.Efetivo), c.esperado);
    }
}

TEST(AlpTarifaAntiga, TheComplementValues)
{
    struct Caso {
        const char* nome;
        const char* tarifaReal;
        const char* tarifa;
        const char* km;
        const char* tipo;
        const char* pct;
        const char* progressivo;
        std::string esperado; // TarifaReal|TarifaPromocional|DescontoValor|DescontoPercentagem
    };
    // In the row with 33.335 the fare is first rounded to 33.34, then loses the rounded discount
    // of 4.17, giving 29.17. With kilometres of 15 the discount is 10% of the 20.00 fare, not of
    // the real fare of 33.33.
    const std::vector<Caso> casos = {
        {"no rule", "33.33", "33.33", "0", "", "0", "", "33.3300|33.3300|0.0000|0.0000"},
        {"full-fare rule: the base stays promotional", "33.33", "33.33", "0", "Cheia", "10", "", "33.3300|33.3300|3.3300|10.0000"},
        {"net rule, net progressive: base less discount", "33.33", "33.33", "0", "Líquida", "10", "Líquida", "33.3300|30.0000|3.3300|10.0000"},
        {"net rule, other progressive: the fare to the cent less discount", "33.33", "33.335", "0", "Líquida", "12.5", "Cheia",
         "33.3300|29.1700|4.1700|12.5000"},
        {"resource kilometres: the base is the fare", "33.33", "20", "15", "Cheia", "10", "", "33.3300|20.0000|2.0000|10.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const alp::TComplementoAntigo v =
            alp::ComplementoAntigo(M(c.tarifaReal), M(c.tarifa), M(c.km), c.tipo, M(c.pct), c.progressivo, "");
        EXPECT_EQ(T(v.TarifaReal) + "|" + T(v.TarifaPromocional) + "|" + T(v.DescontoValor) + "|" + T(v.DescontoPercentagem),
                  c.esperado);
    }
}

} // namespace
