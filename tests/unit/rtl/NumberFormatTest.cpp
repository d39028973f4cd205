#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rtl;

TEST(FormatFloat, RoundsEighteenDigitsThenHalfAwayFromZero)
{
    struct Case {
        const char* mask;
        long double value;
        const char* expected;
    } cases[] = {
        {"0.00", 0.125, "0,13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0", 0.49, "0"},
        {"0.00", 2.675, "2,67"},        // the double is 2.67499999...
        {"0.00", 1.005, "1,00"},
        {"0.00", 129809.495, "129809,49"}, // the double is below the half
        {"0.00", 129809.495L, "129809,50"}, // the extended literal is not
        {"0.0", 0.05, "0,1"},
        {"0.00", -0.001, "0,00"},       // rounds to zero: no minus sign
        {"0", -0.4, "0"},
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#0.00", 1234.5, "1234,50"},
        {"#,##0.00", 1234567890.125, "1.234.567.890,13"},
        {"#,##0", -1234567, "-1.234.567"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00", 999.999, "1.000,00"},
        {"#", 0, ""},
        {"#.##", 0, ""},
        {"#,##0", 0, "0"},
        {"#.##", 0.5, ",5"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1,5"},
        {"0.0#", 1.256, "1,26"},
        {"000000", 42, "000042"},
        {"0", 123456, "123456"},
        {"000-000", 123456, "123-456"},
        {"#,##0.00%", 12.5, "12,50%"},
        {"#,##0.00# Kg", 1234.5, "1.234,50 Kg"},
        {"#,##0 km/h", 80, "80 km/h"},
        {"\"R$ \"#,##0.00", 5, "R$ 5,00"},
        {"\"R$ \"#,##0.00", -5, "-R$ 5,00"},
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00)", 0, "0,00"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;(0.00);\"zero\"", 0.001, "zero"},
        {"0.00;(0.00);\"zero\"", -0.001, "zero"},
        {"0.00;;\"zero\"", -5, "-5,00"}, // empty negative section: the first one, with the sign
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E-00", 0.00012, "1,20E-04"},
        {"0.00E+00", 0, "0,00E+00"},
        {"", 12.5, "12,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << "mask " << c.mask << " value " << static_cast<double>(c.value);
}

TEST(FormatFloat, LocalSettingsAndSpecialValues)
{
    TFormatSettings inv = TFormatSettings::Invariant();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, inv), "1,234.50");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(FormatCurr, ExactDigitsHalfAwayFromZero)
{
    EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(1250)), "0,13");
    EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(-1250)), "-0,13");
    EXPECT_EQ(FormatCurr("0.00", Currency::FromRaw(10050)), "1,01"); // 1.005 is exact as currency
    EXPECT_EQ(FormatCurr("#,##0.00", Currency(1234.5)), "1.234,50");
    EXPECT_EQ(FormatCurr("#,##0.0000", MaxCurrency), "922.337.203.685.477,5807");
    EXPECT_EQ(FormatCurr("#,##0.00", MinCurrency), "-922.337.203.685.477,58");
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(-49)), "0,00");
}

TEST(FloatToStr, FifteenDigitsGeneralLayout)
{
    struct Case {
        long double value;
        const char* expected;
    } cases[] = {
        {0.1 + 0.2, "0,3"},
        {12.5, "12,5"},
        {-0.5, "-0,5"},
        {3, "3"},
        {0, "0"},
        {1.0 / 3.0, "0,333333333333333"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-0.000015, "-1,5E-5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e15, "1,5E15"},
        {999999999999999.9, "1E15"},
        {1234.5678, "1234,5678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << static_cast<double>(c.value);
    EXPECT_EQ(FloatToStr(12.5, TFormatSettings::Invariant()), "12.5");
}

TEST(CurrToStr, SignificantDecimalsOnly)
{
    EXPECT_EQ(CurrToStr(Currency(12.5)), "12,5");
    EXPECT_EQ(CurrToStr(Currency(3)), "3");
    EXPECT_EQ(CurrToStr(Currency(0)), "0");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(-1)), "-0,0001");
    EXPECT_EQ(CurrToStr(Currency(1234567.89)), "1234567,89");
    EXPECT_EQ(CurrToStr(MaxCurrency), "922337203685477,5807");
    EXPECT_EQ(CurrToStr(MinCurrency), "-922337203685477,5808");
}

TEST(Format, Conversions)
{
    struct Case {
        std::string expected, actual;
    } cases[] = {
        {"1234,50", Format("%.2f", {1234.5})},
        {"1.234,50", Format("%n", {1234.5})},
        {"R$ 1.234,50", Format("%m", {1234.5})},
        {"-R$ 1.234,50", Format("%m", {-1234.5})},
        {"R$ 0,13", Format("%m", {Currency::FromRaw(1250)})},
        {"2,3", Format("%.*f", {1, 2.25})},
        {"1,01", Format("%f", {Currency::FromRaw(10050)})},
        {"1,00", Format("%f", {1.005})},
        {"0,00", Format("%.2f", {-0.001})},
        {"1,23450000000000E+003", Format("%e", {1234.5})},
        {"1,2E+003", Format("%.2e", {1234.5})},
        {"1234,5", Format("%g", {1234.5})},
        {"1E-6", Format("%g", {0.000001})},
        {"1,2E8", Format("%.2g", {123456789.0})},
        {"42", Format("%d", {42})},
        {"   42|", Format("%5d|", {42})},
        {"42   |", Format("%-5d|", {42})},
        {"-00012", Format("%.5d", {-12})},
        {"   42", Format("%*d", {5, 42})},
        {"FF", Format("%x", {255})},
        {"00FF", Format("%.4x", {255})},
        {"4294967295", Format("%u", {-1})},
        {"9223372036854775807", Format("%d", {9223372036854775807LL})},
        {"abc", Format("%s", {"abc"})},
        {"aç", Format("%.2s", {"ação"})},
        {"  ação", Format("%6s", {"ação"})},
        {"b a b", Format("%1:s %0:s %s", {"a", "b"})},
        {"100%", Format("%d%%", {100})},
        {"Parametro não configurado: X", Format("Parametro não configurado: %s", {"X"})},
        {"x", Format("%s", {'x'})},
        {"3 itens", Format("%d %s", {std::size_t(3), std::string_view("itens")})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);

    TFormatSettings fs = TFormatSettings::Create();
    fs.CurrencyString = "R$ ";
    fs.CurrencyFormat = 0;
    EXPECT_EQ(Format("%m", {1234.5}, fs), "R$ 1.234,50");
    EXPECT_EQ(Format("%m", {Currency(1234.5)}, fs), "R$ 1.234,50");
}

TEST(Format, Errors)
{
    auto message = [](const std::string& fmt, std::initializer_list<FormatArg> args) {
        try {
            Format(fmt, args);
        } catch (const EConvertError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("%d", {1.5}), "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(message("%s", {1}), "Format '%s' invalid or incompatible with argument");
    EXPECT_EQ(message("%f", {1}), "Format '%f' invalid or incompatible with argument");
    EXPECT_EQ(message("%z", {1}), "Format '%z' invalid or incompatible with argument");
    EXPECT_EQ(message("abc %", {}), "Format 'abc %' invalid or incompatible with argument");
    EXPECT_EQ(message("%d %d", {1}), "No argument for format '%d %d'");
}
