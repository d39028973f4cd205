// Truncar, Arredondar and the two cent roundings: tables of cases under the decimal comma and the
// decimal point, and a check against an integer oracle on the raw ten-thousandths of a Currency.
#include "common/ZuTarifa.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

enum class Rotina { Truncar, Arredondar };

long double Aplicar(Rotina r, long double v, std::int32_t casas)
{
    return r == Rotina::Truncar ? Truncar(v, casas) : Arredondar(v, casas);
}

// The process format under which a case runs; restored afterwards.
class SobFormato : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        anterior = rtl::FormatSettings();
        rtl::SetFormatSettings(GetParam() ? rtl::TFormatSettings::Invariant() : rtl::TFormatSettings::Create());
    }
    void TearDown() override { rtl::SetFormatSettings(anterior); }
    rtl::TFormatSettings anterior;
};

struct Caso {
    Rotina rotina;
    double valor;
    std::int32_t casas;
    double esperado;
};

const Caso kCasos[] = {
    {Rotina::Truncar, 1.15, 2, 1.15},       {Rotina::Truncar, 21.375, 2, 21.37},
    {Rotina::Truncar, -21.375, 2, -21.37},  {Rotina::Truncar, 12.99, 0, 12},
    {Rotina::Truncar, 0, 2, 0},             {Rotina::Truncar, 7.25, 2, 7.25},
    {Rotina::Truncar, 0.999, 1, 0.9},       {Rotina::Truncar, -0.999, 1, -0.9},
    {Rotina::Arredondar, 2.675, 2, 2.68},   {Rotina::Arredondar, -2.675, 2, -2.68},
    {Rotina::Arredondar, 1.005, 2, 1.01},   {Rotina::Arredondar, 2.6749, 2, 2.67},
    {Rotina::Arredondar, 0.125, 1, 0.1},    {Rotina::Arredondar, 0.15, 1, 0.2},
    {Rotina::Arredondar, 12.5, 0, 13},      {Rotina::Arredondar, -12.5, 0, -13},
    {Rotina::Arredondar, 0, 3, 0},          {Rotina::Arredondar, 7.25, 2, 7.25},
    {Rotina::Arredondar, 33.3333, 3, 33.333}, {Rotina::Arredondar, 1234567.895, 2, 1234567.9},
};

TEST_P(SobFormato, CasosDaTabela)
{
    for (const Caso& c : kCasos) {
        const std::string nome = std::string(c.rotina == Rotina::Truncar ? "Truncar(" : "Arredondar(") +
                                 std::to_string(c.valor) + ", " + std::to_string(c.casas) + ")";
        // As callers hand it in (a Currency widened) and as a plain double literal widened.
        const long double deMoeda = rtl::Currency(c.valor).ToExtended();
        const long double deDouble = static_cast<long double>(c.valor);
        EXPECT_EQ(rtl::Currency(Aplicar(c.rotina, deMoeda, c.casas)), rtl::Currency(c.esperado)) << nome;
        EXPECT_EQ(rtl::Currency(Aplicar(c.rotina, deDouble, c.casas)), rtl::Currency(c.esperado)) << nome << " (double)";
    }
}

// The two cent roundings part only on an exact half cent: 0.125 is 0.12 under one and 0.13 under the other.
TEST_P(SobFormato, CentavosNosEmpatesENasVizinhancas)
{
    struct CasoCentavos {
        double valor;
        double par;
        double longeDoZero;
    };
    const CasoCentavos casos[] = {
        {0.125, 0.12, 0.13},     {-0.125, -0.12, -0.13},   {0.375, 0.38, 0.38},     {-0.375, -0.38, -0.38},
        {50.625, 50.62, 50.63},  {-50.625, -50.62, -50.63}, {50.635, 50.64, 50.64},  {1.005, 1.00, 1.01},
        {1.015, 1.02, 1.02},     {0.005, 0.00, 0.01},      {-0.005, -0.00, -0.01},  {0.1249, 0.12, 0.12},
        {0.1251, 0.13, 0.13},    {-0.1251, -0.13, -0.13},  {123.456, 123.46, 123.46}, {0.0049, 0.00, 0.00},
        {-0.0051, -0.01, -0.01}, {10, 10, 10},
    };
    for (const CasoCentavos& c : casos) {
        EXPECT_EQ(ArredondarCentavosMetadePar(rtl::Currency(c.valor)), rtl::Currency(c.par)) << c.valor;
        EXPECT_EQ(ArredondarCentavosMetadeLongeDoZero(rtl::Currency(c.valor)), rtl::Currency(c.longeDoZero)) << c.valor;
    }
}

INSTANTIATE_TEST_SUITE_P(Formatos, SobFormato, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ponto" : "Virgula"; });

// The oracle: the raw ten-thousandths cut or rounded (half away from zero) to `casas` decimals.
std::int64_t Oraculo(Rotina r, std::int64_t raw, std::int32_t casas)
{
    std::int64_t unidade = 1;
    for (int i = casas; i < 4; ++i)
        unidade *= 10;
    std::int64_t q = raw / unidade;
    std::int64_t resto = raw % unidade;
    if (r == Rotina::Arredondar && 2 * (resto < 0 ? -resto : resto) >= unidade)
        q += raw < 0 ? -1 : 1;
    return q * unidade;
}

// The cents of the processor's rounding of the scaled value (ties to even): raw / 100 is exact at
// a tie and far from one otherwise, so this is an independent check of the integer routine.
std::int64_t OraculoCentavos(std::int64_t raw)
{
    return static_cast<std::int64_t>(std::rint(static_cast<long double>(raw) / 100.0L)) * 100;
}

// Counts the values whose result differs from the oracle, reporting the first few.
int Conferir(Rotina r, std::int32_t casas, std::int64_t raw, int& relatados)
{
    const std::int64_t obtido = rtl::Currency(Aplicar(r, rtl::Currency::FromRaw(raw).ToExtended(), casas)).Raw();
    const std::int64_t esperado = Oraculo(r, raw, casas);
    if (obtido == esperado)
        return 0;
    if (relatados++ < 5)
        ADD_FAILURE() << (r == Rotina::Truncar ? "Truncar" : "Arredondar") << " raw " << raw << " at " << casas
                      << " places: " << obtido << ", expected " << esperado;
    return 1;
}

class ContraOraculo : public ::testing::TestWithParam<std::tuple<Rotina, std::int32_t>> {};

// Every ten-thousandth from -100.0000 to 100.0000.
TEST_P(ContraOraculo, CadaDecimoMilesimoAteCem)
{
    const auto [rotina, casas] = GetParam();
    int relatados = 0, erros = 0;
    for (std::int64_t raw = -1000000; raw <= 1000000; ++raw)
        erros += Conferir(rotina, casas, raw, relatados);
    EXPECT_EQ(erros, 0);
}

// A seeded sample up to ten million, either sign.
TEST_P(ContraOraculo, AmostraAteDezMilhoes)
{
    const auto [rotina, casas] = GetParam();
    std::mt19937_64 gerador(20261226);
    std::uniform_int_distribution<std::int64_t> distribuicao(-100000000000LL, 100000000000LL);
    int relatados = 0, erros = 0;
    for (int i = 0; i < 200000; ++i)
        erros += Conferir(rotina, casas, distribuicao(gerador), relatados);
    EXPECT_EQ(erros, 0);
}

INSTANTIATE_TEST_SUITE_P(RotinasECasas, ContraOraculo,
                         ::testing::Combine(::testing::Values(Rotina::Truncar, Rotina::Arredondar),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Rotina::Truncar ? "Truncar" : "Arredondar") +
                                    std::to_string(std::get<1>(info.param));
                         });

// Ties to even against the processor's rounding of the scaled value; ties away from zero against
// Arredondar at 2 places, the routine it stands for.
TEST(ArredondarCentavos, ContraOraculo)
{
    std::mt19937_64 gerador(7);
    std::uniform_int_distribution<std::int64_t> distribuicao(-100000000000LL, 100000000000LL);
    auto confere = [](std::int64_t raw) {
        const rtl::Currency v = rtl::Currency::FromRaw(raw);
        EXPECT_EQ(ArredondarCentavosMetadePar(v).Raw(), OraculoCentavos(raw)) << raw;
        EXPECT_EQ(ArredondarCentavosMetadeLongeDoZero(v), rtl::Currency(Arredondar(v.ToExtended(), 2))) << raw;
        return !::testing::Test::HasFailure();
    };
    for (std::int64_t raw = -1000000; raw <= 1000000; ++raw)
        if (!confere(raw)) return;
    for (int i = 0; i < 200000; ++i)
        if (!confere(distribuicao(gerador))) return;
}

// The tax text of a form layout cuts the amount to cents; the packet's value rounds it, a tie to the
// even cent. Under the decimal comma.
TEST(TextoTributo, CortadoNoTextoArredondadoNoValor)
{
    const rtl::TFormatSettings anterior = rtl::FormatSettings();
    rtl::SetFormatSettings(rtl::TFormatSettings::Create());
    struct CasoTributo {
        rtl::Currency base;
        double taxa;
        const char* texto;
        double valor;
    };
    const CasoTributo casos[] = {
        {rtl::Currency::FromRaw(333300), 12, "12;3,99;", 4.00}, {rtl::Currency::FromRaw(333300), 3.5, "3,5;1,16;", 1.17},
        {rtl::Currency(100), 12, "12;12;", 12.00},             {rtl::Currency(100), 3.5, "3,5;3,5;", 3.50},
        {rtl::Currency::FromRaw(125000), 1, "1;0,12;", 0.12},   {rtl::Currency::FromRaw(135000), 1, "1;0,13;", 0.14},
        {rtl::Currency(), 12, "12;0;", 0},
    };
    for (const CasoTributo& c : casos) {
        EXPECT_EQ(TextoTributo(c.base.ToExtended(), c.taxa), c.texto) << c.texto;
        EXPECT_EQ(ValorTributo(c.base.ToExtended(), c.taxa), c.valor) << c.texto;
    }
    rtl::SetFormatSettings(anterior);
}

} // namespace
