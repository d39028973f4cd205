/*
 * Checks Base64 in both directions against the standard vectors, then with bytes that are not text
 * and with loosely written or malformed input.
 */
#include "platform/rtl/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The test vectors of RFC 4648, section 10.
const std::vector<std::pair<std::string, std::string>> kVectors{
    {"", ""},           {"f", "Zg=="},      {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    for (const auto& [plain, coded] : kVectors) {
        EXPECT_EQ(rtl::EncodeBase64(plain), coded) << plain;
        std::string back;
        EXPECT_TRUE(rtl::DecodeBase64(coded, back)) << coded;
        EXPECT_EQ(back, plain) << coded;
    }
    // The length is given because the data starts with a zero byte.
    const std::string bytes("\x00\xff\x10\x80", 4);
    std::string back;
    ASSERT_TRUE(rtl::DecodeBase64(rtl::EncodeBase64(bytes), back));
    EXPECT_EQ(back, bytes);
}

TEST(Base64, DecodingSkipsBlanksAcceptsMissingPaddingAndRefusesTheRest)
{
    std::string out;
    EXPECT_TRUE(rtl::DecodeBase64("Zm9v\r\nYmE", out));
    EXPECT_EQ(out, "fooba");
    // In order: a character outside the alphabet, data after the padding, and one padding sign too
    // many.
    for (const char* bad : {"Zm9v!", "Zg==Zg", "Zg==="}) {
        std::string ignored;
        EXPECT_FALSE(rtl::DecodeBase64(bad, ignored)) << bad;
    }
}

} // namespace
