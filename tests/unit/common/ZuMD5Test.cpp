// MD5 digests and their hexadecimal form; MD5Texto's half of the UTF-16 form, which the command
// agent recomputes byte for byte.
#include "common/ZuMD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const std::string& bytes) { return MD5ParaHex(MD5Buffer(bytes.data(), bytes.size())); }

TEST(ZuMD5, Rfc1321TestSuite)
{
    const struct {
        const char* texto;
        const char* digest;
    } casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : casos) EXPECT_EQ(Hex(c.texto), c.digest) << '"' << c.texto << '"';
}

TEST(ZuMD5, HexIsUpperCaseHighDigitFirst)
{
    TMD5Digest d{};
    for (int i = 0; i < 16; ++i) d[i] = static_cast<std::uint8_t>(i * 17 + (i == 15 ? 0 : 10));
    EXPECT_EQ(MD5ParaHex(d), "0A1B2C3D4E5F708192A3B4C5D6E7F8FF");
}

// The first L bytes of the UTF-16LE form, L the length in code units.
TEST(ZuMD5, TextDigestsHalfOfItsUtf16Form)
{
    const struct {
        const char* texto;
        std::string bytes; // what enters the digest
    } casos[] = {
        {"", std::string()},
        {"a", std::string("a")},
        {"ab", std::string("a\0", 2)},
        {"abc", std::string("a\0b", 3)},
        {"abcd", std::string("a\0b\0", 4)},
        {"éa", std::string("\xE9\0", 2)},         // Latin-1 letter: its UTF-16 unit, not its UTF-8 bytes
        {"\xF0\x9F\x98\x80", std::string("\x3D\xD8", 2)}, // one character, two code units: the high surrogate
    };
    for (const auto& c : casos) EXPECT_EQ(MD5ParaHex(MD5Texto(c.texto)), Hex(c.bytes)) << '"' << c.texto << '"';
    EXPECT_EQ(MD5ParaHex(MD5Texto("abc")), "70350F6027BCE3713F6B76473084309B");
    // The second half of a text does not enter the digest.
    EXPECT_EQ(MD5Texto("COMANDO|0001|xxxx"), MD5Texto("COMANDO|0001|yyyy"));
    EXPECT_NE(MD5Texto("COMANDO|0001|xxxx"), MD5Texto("COMANDX|0001|xxxx"));
}

} // namespace
