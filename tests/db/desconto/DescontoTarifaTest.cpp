// The discounted fare of Proc_ConsTarifaDesconto_DS through CalcularDesconto and CalcularDesconto_v2:
// a table of cases to the cent, and a property check over generated inputs.
#include "tests/db/desconto/DescontoTeste.h"

#include <cmath>
#include <random>

using namespace descontotest;

namespace {

// Currency is handled here as a whole number of ten-thousandths, so "12.3456" becomes 123456. The
// product is rounded, not cut, because a decimal text may have no exact double and could land just
// under the whole number. A text that is not a number makes std::stod throw.
rtl::Currency C(const char* texto) { return rtl::Currency::FromRaw(std::llround(std::stod(texto) * 10000)); }

// Amounts and the percentage are decimal texts read by C. "0" in the three fixed values means none
// is set, so the percentage decides: 100 at 10 gives 90, while a valorTarifa of 80 gives 80
// whatever the percentage.
struct Entrada {
    const char *tarifa, *recurso, *tipo, *percentagem, *valorTarifa, *valorLiquido, *valorCheio;
};
// Expected results. For a net rule tarifa already equals promocional and recibo is 0; otherwise
// tarifa equals real and recibo repeats valor. With 100 at 10 percent that is 90 and 0 against 100
// and 10.
struct Saida {
    const char *tarifa, *recibo, *real, *promocional, *valor;
};

// Builds a new request per call, because the calculation writes its result over Tarifa and a used
// request can't serve as input again.
std::shared_ptr<TDesctoProgressivo_v2> Pedido(const Entrada& e)
{
    auto d = std::make_shared<TDesctoProgressivo_v2>();
    d->Tarifa = C(e.tarifa);
    d->DescRecurso = C(e.recurso);
    d->DesctoEfetivo->TipoTarifa = e.tipo;
    d->DesctoEfetivo->Percentagem = C(e.percentagem);
    d->DesctoEfetivo->ValorTarifa = C(e.valorTarifa);
    d->DesctoEfetivo->ValorLiquido = C(e.valorLiquido);
    d->DesctoEfetivo->ValorCheio = C(e.valorCheio);
    return d;
}

class DescontoTarifa : public ::testing::Test {
protected:
    // Declared before the module, so the session is set up first and torn down last.
    korvane::test::SessaoDeTeste sessao;
    TSMDesconto desconto;
};

TEST_F(DescontoTarifa, TabelaAoCentavo)
{
    // The discount is rounded to the cent, halves away from zero, and the discounted fare is what
    // remains. 101.25 at 10 percent gives 10.125, so 10.13 off and 91.12 left; rounding the fare
    // by itself would give 91.13. The resource discount comes off before the percentage: 119.15
    // less 11.92 is 107.23, and 10 percent of that is 10.72.
    const struct {
        const char* caso;
        Entrada e;
        Saida s;
    } casos[] = {
        {"full-fare rule prints the discount apart", {"100", "0", "Cheia", "10", "0", "0", "0"},
         {"100", "10", "100", "90", "10"}},
        {"net rule shows the net fare", {"100", "0", "Líquida", "10", "0", "0", "0"}, {"90", "0", "100", "90", "10"}},
        {"half cent up", {"101.25", "0", "Cheia", "10", "0", "0", "0"}, {"101.25", "10.13", "101.25", "91.12", "10.13"}},
        {"half cent of a small fare", {"0.05", "0", "Líquida", "50", "0", "0", "0"}, {"0.02", "0", "0.05", "0.02", "0.03"}},
        {"just below a half", {"101.24", "0", "Cheia", "10", "0", "0", "0"}, {"101.24", "10.12", "101.24", "91.12", "10.12"}},
        {"negative percentage raises the fare", {"100", "0", "Líquida", "-10", "0", "0", "0"},
         {"110", "0", "100", "110", "-10"}},
        {"negative half away from zero", {"101.25", "0", "Cheia", "-10", "0", "0", "0"},
         {"101.25", "-10.13", "101.25", "111.38", "-10.13"}},
        {"resource discount first", {"119.15", "11.92", "Cheia", "10", "0", "0", "0"},
         {"107.23", "10.72", "107.23", "96.51", "10.72"}},
        {"fare with tenths of a cent", {"10.005", "0", "Cheia", "0", "0", "0", "0"}, {"10.01", "0", "10.01", "10.01", "0"}},
        {"percentage with decimals", {"87.5", "0", "Líquida", "12.3456", "0", "0", "0"},
         {"76.70", "0", "87.5", "76.70", "10.80"}},
        {"fixed fare", {"100", "0", "Cheia", "10", "80", "0", "0"}, {"100", "20", "100", "80", "20"}},
        {"fixed net fare of a net rule", {"100", "0", "Líquida", "10", "0", "75", "0"}, {"75", "0", "100", "75", "25"}},
        {"net fare ignored by a full-fare rule", {"100", "0", "Cheia", "10", "0", "75", "0"},
         {"100", "10", "100", "90", "10"}},
        {"fixed full fare of a full-fare rule", {"100", "0", "Cheia", "10", "0", "0", "70"}, {"100", "30", "100", "70", "30"}},
        {"fixed fare with tenths of a cent", {"100", "0", "Cheia", "0", "80.005", "0", "0"},
         {"100", "19.99", "100", "80.01", "19.99"}},
        {"fixed fare above the fare gives nothing", {"100", "0", "Líquida", "10", "120", "0", "0"},
         {"100", "0", "100", "100", "0"}},
        {"never more than the fare", {"100", "0", "Líquida", "150", "0", "0", "0"}, {"0", "0", "100", "0", "100"}},
        {"rule type without regard to case", {"100", "0", "LÍQUIDA", "10", "0", "0", "0"}, {"90", "0", "100", "90", "10"}},
        {"another type counts as full fare", {"100", "0", "Precificação", "10", "0", "0", "0"},
         {"100", "10", "100", "90", "10"}},
        {"empty type counts as full fare", {"100", "0", "", "10", "0", "0", "0"}, {"100", "10", "100", "90", "10"}},
        {"no fare", {"0", "0", "Cheia", "10", "0", "0", "0"}, {"0", "0", "0", "0", "0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto d = Pedido(c.e);
        desconto.CalcularDesconto_v2(d);
        EXPECT_EQ(d->Tarifa, C(c.s.tarifa));
        EXPECT_EQ(d->DescEfetivo, C(c.s.recibo));
        EXPECT_EQ(d->TarifaReal, C(c.s.real));
        EXPECT_EQ(d->TarifaPromocional, C(c.s.promocional));
        EXPECT_EQ(d->DesctoEfetivoValor, C(c.s.valor));

        // The first generation takes the same two amounts.
        auto v1 = std::make_shared<TDesctoProgressivo>();
        v1->Tarifa = C(c.e.tarifa);
        v1->DescRecurso = C(c.e.recurso);
        // Taken from a second request, so nothing the v2 calculation may have left in d's rule
        // reaches this one.
        v1->DesctoEfetivo = Pedido(c.e)->DesctoEfetivo;
        desconto.CalcularDesconto(v1);
        EXPECT_EQ(v1->Tarifa, C(c.s.tarifa));
        EXPECT_EQ(v1->DescEfetivo, C(c.s.recibo));
    }
}

// For generated fares, resource discounts, percentages, fixed values and rule types: every amount is
// whole cents, the fare before the discount less the discount is the discounted fare exactly, and the
// fare shown less the discount printed apart is the discounted fare too.
TEST_F(DescontoTarifa, CentavosInteirosEDiferencaExata)
{
    // The fixed seed repeats the same inputs from run to run with the same standard library.
    std::mt19937 gerador(20271);
    std::uniform_int_distribution<std::int64_t> tarifa(0, 25000000); // up to 2,500.0000
    // From -50 to 120 percent, to include surcharges and discounts above the whole fare.
    std::uniform_int_distribution<std::int64_t> percentagem(-500000, 1200000);
    std::uniform_int_distribution<int> sorteio(0, 9);
    const char* const tipos[] = {"Cheia", "Líquida", "", "Precificação", "líquida"};
    for (int i = 0; i < 250; ++i) {
        auto d = std::make_shared<TDesctoProgressivo_v2>();
        d->Tarifa = rtl::Currency::FromRaw(tarifa(gerador));
        // Three times in ten the fare is divided by 2 to 11, so the resource discount is never
        // above half the fare.
        d->DescRecurso = sorteio(gerador) < 3 ? rtl::Currency::FromRaw(d->Tarifa.Raw() / (2 + sorteio(gerador)))
                                              : rtl::Currency();
        // The 5 must match the length of tipos.
        d->DesctoEfetivo->TipoTarifa = tipos[sorteio(gerador) % 5];
        d->DesctoEfetivo->Percentagem = rtl::Currency::FromRaw(percentagem(gerador));
        // 0, 1 and 2 set one fixed value; the other seven draws leave the percentage to decide.
        const int fixo = sorteio(gerador);
        const rtl::Currency valor = rtl::Currency::FromRaw(tarifa(gerador));
        if (fixo == 0) d->DesctoEfetivo->ValorTarifa = valor;
        if (fixo == 1) d->DesctoEfetivo->ValorLiquido = valor;
        if (fixo == 2) d->DesctoEfetivo->ValorCheio = valor;
        // Built before the call, which overwrites Tarifa, so a failure shows the inputs in raw
        // units.
        const std::string entrada = std::to_string(d->Tarifa.Raw()) + " " + std::to_string(d->DescRecurso.Raw()) + " " +
                                    d->DesctoEfetivo->TipoTarifa + " " +
                                    std::to_string(d->DesctoEfetivo->Percentagem.Raw()) + " fixo " +
                                    std::to_string(fixo) + " " + std::to_string(valor.Raw());
        SCOPED_TRACE(entrada);
        desconto.CalcularDesconto_v2(d);
        // One cent is 100 raw units, so a remainder means a fraction of a cent; this holds for
        // negative discounts too.
        for (rtl::Currency v : {d->Tarifa, d->DescEfetivo, d->TarifaReal, d->TarifaPromocional, d->DesctoEfetivoValor})
            EXPECT_EQ(v.Raw() % 100, 0) << v.Raw();
        EXPECT_EQ(d->TarifaReal - d->DesctoEfetivoValor, d->TarifaPromocional);
        EXPECT_EQ(d->Tarifa - d->DescEfetivo, d->TarifaPromocional);
        // EXPECT doesn't end the test, so this stops at the first failing input instead of
        // reporting up to 250.
        if (::testing::Test::HasFailure()) break;
    }
}

} // namespace
