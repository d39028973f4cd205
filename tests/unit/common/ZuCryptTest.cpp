#include "common/ZuCrypt.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const char* const kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each test may replace the process-wide configuration; it is put back afterwards.
class ZuCryptTest : public ::testing::Test {
protected:
    TZuCryptConfig original_ = ZuCryptConfig();
    void TearDown() override { SetZuCryptConfig(original_); }
};

TEST_F(ZuCryptTest, DefaultsAreUsableInAnIniValue)
{
    const TZuCryptConfig c = ZuCryptConfig();
    ASSERT_EQ(c.Alfabeto.size(), 64u);
    EXPECT_EQ(std::set<char>(c.Alfabeto.begin(), c.Alfabeto.end()).size(), 64u);
    for (char ch : c.Alfabeto) {
        EXPECT_TRUE(ch > ' ' && ch < 127) << ch;
        EXPECT_EQ(std::string(";=[]#\"'").find(ch), std::string::npos) << ch;
    }
}

TEST_F(ZuCryptTest, KnownVectorFixesBitOrderAndKeyAdvance)
{
    SetZuCryptConfig({2, 1, 0, kBase64});
    // 'H' ^ 0x12 = 0x5A; key = (0x1234 + 0x5A) * 2 + 1 = 0x251D; 'i' ^ 0x25 = 0x4C;
    // 0x4C5A as 6-bit digits from the lowest: 26, 49, 4 -> "axE".
    EXPECT_EQ(Encriptar("Hi", 0x1234), "axE");
    EXPECT_EQ(Decriptar("axE", 0x1234), "Hi");
}

TEST_F(ZuCryptTest, RoundTripsAndLengths)
{
    struct Caso {
        std::string texto;
        std::size_t caracteres;
    };
    const Caso casos[] = {
        {"", 0},         {"a", 2},           {"ab", 3},           {"abc", 4},
        {"abcd", 6},     {"senha123", 11},   {"ç", 2},            // one Windows-1252 byte
        {"Ação€ Ü!", 11}, {std::string(100, 'z'), 134},
    };
    for (std::uint16_t chave : {std::uint16_t{0}, std::uint16_t{0xBEEF}, ZuCryptConfig().ChaveInicial}) {
        for (const Caso& c : casos) {
            const std::string cod = Encriptar(c.texto, chave);
            EXPECT_EQ(cod.size(), c.caracteres) << c.texto;
            for (char ch : cod)
                EXPECT_NE(ZuCryptConfig().Alfabeto.find(ch), std::string::npos) << c.texto;
            EXPECT_EQ(Decriptar(cod, chave), c.texto) << c.texto << " key " << chave;
        }
    }
    EXPECT_EQ(Decriptar("", 7), "");
}

TEST_F(ZuCryptTest, KeyAndTrailingCharacter)
{
    EXPECT_NE(Encriptar("senha", 1), Encriptar("senha", 2));
    EXPECT_NE(Decriptar(Encriptar("senha", 1), 2), "senha");
    // Same first byte, different later bytes: the running key depends on what came before.
    EXPECT_NE(Encriptar("aaa", 9).substr(2), Encriptar("aba", 9).substr(2));

    const std::string cod = Encriptar("abc", 5); // one whole group of four
    ASSERT_EQ(cod.size(), 4u);
    EXPECT_EQ(Decriptar(cod + cod[0], 5), "abc"); // a lone final character carries no byte
}

TEST_F(ZuCryptTest, OutsideCharactersNeverRaise)
{
    EXPECT_NO_THROW(Decriptar("@@ ;; ção", 3));
}

TEST_F(ZuCryptTest, SenhaUsesTheConfiguredStartKey)
{
    SetZuCryptConfig({40503, 7, 4242, kBase64});
    EXPECT_EQ(EncriptarSenha("minhaSenha"), Encriptar("minhaSenha", 4242));
    EXPECT_EQ(DecriptarSenha(Encriptar("minhaSenha", 4242)), "minhaSenha");
}

TEST_F(ZuCryptTest, ConfigurationIsValidated)
{
    const TZuCryptConfig antes = ZuCryptConfig();
    const std::string curto = std::string(kBase64).substr(0, 63);
    const std::string repetido = curto + "A";
    for (const std::string& alfabeto : {curto, repetido, std::string(kBase64) + "-", std::string()}) {
        EXPECT_THROW(SetZuCryptConfig({1, 2, 3, alfabeto}), rtl::Exception) << alfabeto;
        EXPECT_EQ(ZuCryptConfig().Alfabeto, antes.Alfabeto);
        EXPECT_EQ(ZuCryptConfig().ChaveInicial, antes.ChaveInicial);
    }
}

TEST_F(ZuCryptTest, NonAsciiAlphabet)
{
    // 64 distinct characters, two of them outside ASCII.
    const std::string alfabeto = std::string(kBase64).substr(0, 62) + "çÇ";
    SetZuCryptConfig({2, 3, 5, alfabeto});
    EXPECT_EQ(ZuCryptConfig().Alfabeto, alfabeto);
    for (const std::string& texto : {std::string("senha"), std::string("ÿÿÿ~~~"), std::string(300, 'q')}) {
        const std::string cod = Encriptar(texto, 77);
        EXPECT_EQ(rtl::Length(cod), (rtl::Length(texto) * 4 + 2) / 3) << texto;
        EXPECT_EQ(Decriptar(cod, 77), texto) << texto;
        if (texto.size() == 300) { // long enough to use the last two digits
            EXPECT_TRUE(cod.find("ç") != std::string::npos || cod.find("Ç") != std::string::npos);
        }
    }
}

} // namespace
