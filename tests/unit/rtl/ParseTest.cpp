#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

using namespace rtl;
using korvane::test::ErrorMessage;

TEST(StrToInt, AcceptedForms)
{
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},          {" 42", 42},          {"-42", -42},       {"+7", 7},
        {"007", 7},          {"$FF", 255},         {"0x1F", 31},       {"x10", 16},
        {"-$10", -16},       {"$FFFFFFFF", -1},    {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
}

TEST(StrToInt, RejectedFormsRaiseTheRuntimeText)
{
    for (const char* text : {"", " ", "42 ", "4 2", "1.000", "1,5", "2147483648", "abc", "12a", "$", "-", "0x"}) {
        EXPECT_EQ(ErrorMessage<EConvertError>([&] { StrToInt(text); }), std::string("'") + text + "' is not a valid integer value");
        std::int32_t v = 99;
        EXPECT_FALSE(TryStrToInt(text, v)) << text;
        EXPECT_EQ(StrToIntDef(text, -1), -1) << text;
    }
    EXPECT_EQ(ErrorMessage<EConvertError>([] { StrToInt64("9223372036854775808"); }),
              "'9223372036854775808' is not a valid integer value");
}

TEST(StrToFloat, DecimalSeparatorOfTheSettings)
{
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_EQ(StrToFloat(" 1,5 "), 1.5L);
    EXPECT_EQ(StrToFloat("-1,5e3"), -1500.0L);
    EXPECT_EQ(StrToFloat("1E+2"), 100.0L);
    EXPECT_EQ(StrToFloat(",5"), 0.5L);
    EXPECT_EQ(StrToFloat("1,"), 1.0L);
    EXPECT_EQ(StrToFloat("0,1"), 0.1L); // correctly rounded to extended
    double d = 0;
    EXPECT_TRUE(TryStrToFloat("0,1", d));
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(StrToFloat("1.5", TFormatSettings::Invariant()), 1.5L);

    for (const char* text : {"1.5", "1.234,56", "R$ 1,00", "", "1e", "abc", "1,5,0", "- 1", "1e5000"})
        EXPECT_EQ(ErrorMessage<EConvertError>([&] { StrToFloat(text); }),
                  std::string("'") + text + "' is not a valid floating point value");
    EXPECT_EQ(StrToFloatDef("x", 7.5), 7.5L);
}

TEST(StrToCurr, FourDecimalsRoundedTiesToEven)
{
    struct Case {
        const char* text;
        std::int64_t raw;
    } cases[] = {
        {"12,5", 125000},        {"1,23456", 12346},     {"0,00005", 0},
        {"0,00015", 2},          {"0,000151", 2},        {"-0,00015", -2},
        {"1e2", 1000000},        {"922337203685477,5807", INT64_MAX},
        {"-922337203685477,5808", INT64_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToCurr(c.text).Raw(), c.raw) << c.text;
    EXPECT_EQ(ErrorMessage<EConvertError>([] { StrToCurr("922337203685477,5808"); }),
              "'922337203685477,5808' is not a valid floating point value");
    EXPECT_EQ(ErrorMessage<EConvertError>([] { StrToCurr("12.5"); }), "'12.5' is not a valid floating point value");
}

TEST(StrToBool, WordsOrNumbers)
{
    EXPECT_TRUE(StrToBool("true"));
    EXPECT_FALSE(StrToBool("FALSE"));
    EXPECT_TRUE(StrToBool("1"));
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_EQ(ErrorMessage<EConvertError>([] { StrToBool("sim"); }), "'sim' is not a valid boolean value");
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(IntToStr, DigitsAndHex)
{
    EXPECT_EQ(IntToStr(-1234567), "-1234567");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
}
