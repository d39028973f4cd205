// SHA-256 in hexadecimal against the published test vectors (FIPS 180-4 examples), and the UTF-8
// bytes of a text with accents as they are.
#include "common/ZuSHA256.h"

#include <gtest/gtest.h>

TEST(ZuSHA256, PublishedVectors)
{
    EXPECT_EQ(SHA256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(SHA256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(SHA256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_NE(SHA256Hex("situação"), SHA256Hex("situacao"));
}
