#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(StrUtils, PositionsCountCharacters)
{
    EXPECT_EQ(Length("ação"), 4);
    EXPECT_EQ(Length(""), 0);
    EXPECT_EQ(Copy("ação", 2, 2), "çã");
    EXPECT_EQ(Copy("abc", 0, 2), "ab");
    EXPECT_EQ(Copy("abc", 5, 1), "");
    EXPECT_EQ(Copy("abc", 2, 100), "bc");
    EXPECT_EQ(Copy("abc", 1, -1), "");
    EXPECT_EQ(LeftStr("ação", 2), "aç");
    EXPECT_EQ(RightStr("ação", 2), "ão");
    EXPECT_EQ(RightStr("ab", 5), "ab");
    EXPECT_EQ(MidStr("São Paulo", 5, 5), "Paulo");
    EXPECT_EQ(Pos("ã", "ação"), 3);
    EXPECT_EQ(Pos("o", "ação"), 4);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("b", "abcb", 3), 4);
    EXPECT_EQ(Pos("b", "abcb", 0), 0);
    EXPECT_EQ(Delete("ação", 2, 2), "ao");
    EXPECT_EQ(Delete("abc", 9, 1), "abc");
    EXPECT_EQ(Insert("ç", "aão", 2), "ação");
    EXPECT_EQ(Insert("x", "ab", 10), "abx");
    EXPECT_EQ(StringOfChar("ç", 3), "ççç");
    EXPECT_EQ(StringOfChar('0', -1), "");
    EXPECT_EQ(FromCodePoints(CodePoints("Ação €")), "Ação €");
    EXPECT_EQ(CodePoints("\xE9").at(0), 0xE9u); // a stray byte is its own character
}

TEST(StrUtils, TrimAndCase)
{
    EXPECT_EQ(Trim("\t ação \r\n"), "ação");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x"); // no-break space stays
    EXPECT_EQ(UpperCase("ação"), "AçãO");
    EXPECT_EQ(LowerCase("AÇÃO"), "aÇÃo");
    EXPECT_EQ(AnsiUpperCase("ação é ü ñ ÿ œ"), "AÇÃO É Ü Ñ Ÿ Œ");
    EXPECT_EQ(AnsiLowerCase("AÇÃO É Ü Ñ Ÿ"), "ação é ü ñ ÿ");
    EXPECT_EQ(AnsiUpperCase("straße µ"), "STRAßE µ");
    EXPECT_FALSE(SameText("ação", "AÇÃO"));
    EXPECT_TRUE(SameText("abc", "ABC"));
    EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_GT(CompareStr("b", "a"), 0);
    EXPECT_LT(CompareStr("a", "ab"), 0);
    EXPECT_TRUE(ContainsText("Viação Central", "AÇÃO"));
    EXPECT_TRUE(StartsText("VIA", "Viação"));
    EXPECT_TRUE(EndsText("ÇÃO", "Viação"));
    EXPECT_FALSE(StartsStr("via", "Viação"));
    EXPECT_TRUE(EndsStr("ção", "Viação"));
}

TEST(StrUtils, QuotingAndReplacing)
{
    EXPECT_EQ(QuotedStr("O'Brien"), "'O''Brien'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(DequotedStr("'O''Brien'", '\''), "O'Brien");
    EXPECT_EQ(DequotedStr("abc", '\''), "abc");
    EXPECT_EQ(DequotedStr("'abc", '\''), "'abc");
    EXPECT_EQ(DequotedStr("''", '\''), "");
    EXPECT_EQ(StringReplace("Ação e AÇÃO", "ação", "x", rfReplaceAll | rfIgnoreCase), "x e x");
    EXPECT_EQ(StringReplace("Ação e AÇÃO", "ação", "x", rfReplaceAll), "Ação e AÇÃO");
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", rfNone), "a,b.c");
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST(StrUtils, Windows1252FullTable)
{
    EXPECT_EQ(Win1252ToUtf8("\x80\x82\x83\x84\x85\x8A\x8C\x8E\x91\x92\x93\x94\x96\x97\x99\x9C\x9F"),
              "€‚ƒ„…ŠŒŽ‘’“”–—™œŸ");
    EXPECT_EQ(Win1252ToUtf8("Ma\xE7\xE3"), "Maçã");
    EXPECT_EQ(Utf8ToWin1252("€ Maçã Ÿ"), "\x80 Ma\xE7\xE3 \x9F");
    EXPECT_EQ(Utf8ToWin1252("日本"), "??");
    EXPECT_EQ(Utf8ToWin1252("\xE9"), "\xE9"); // a stray Latin-1 byte keeps its character
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::string utf8 = Win1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWin1252(utf8), all);
}

TEST(StrUtils, Utf16AndValidation)
{
    std::string text = "Ação € 😀";
    std::u16string w = Utf8ToUtf16(text);
    EXPECT_EQ(w.size(), 9u); // the emoji takes a surrogate pair
    EXPECT_EQ(Utf16ToUtf8(w), text);
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")); // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // surrogate
}
