// The document checks of uCLPessoa: CPF, CNPJ and e-mail.
#include "common/uCLPessoa.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Documentos, SomaPesosAndCheckDigit)
{
    // From the right: 5*2 + 4*3 + 3*4, then the weights start again: 2*2 + 1*3.
    EXPECT_EQ(SomaPesos("12345", 2, 4, 2), 41);
    EXPECT_EQ(DigitoModulo11("1", 2, 9, 2), 9);         // 2 mod 11 = 2 -> 9
    EXPECT_EQ(DigitoModulo11("100000001", 2, 11, 2), 0); // remainder 1
    EXPECT_EQ(DigitoModulo11("000000000", 2, 11, 2), 0); // remainder 0
    EXPECT_THROW(SomaPesos("12a", 2, 9, 2), rtl::EConvertError);
}

TEST(Documentos, ValidarCPF)
{
    struct {
        const char* cpf;
        bool valid;
    } cases[] = {
        {"52998224725", true},    {"11144477735", true},    {"00000000191", true},
        {"52998224724", false},   // last check digit wrong
        {"52998224715", false},   // first check digit wrong
        {"11111111111", false},   // check digits fit, but one digit repeated
        {"00000000000", false},   {"99999999999", false},
        {"529.982.247-25", false}, // separators are not removed
        {"5299822472", false},    {"529982247250", false},  {"", false},
        {"5299822472a", false},   {" 52998224725", false},
    };
    for (auto c : cases)
        EXPECT_EQ(ValidarCPF(c.cpf), c.valid) << c.cpf;
}

TEST(Documentos, ValidarCNPJ)
{
    struct {
        const char* cnpj;
        bool valid;
    } cases[] = {
        {"11222333000181", true},     {"04252011000110", true},  {"60601819000136", true},
        {"11222333000182", false},    {"11222333000191", false},
        {"00000000000000", false},    {"11111111111111", false},
        {"11.222.333/0001-81", false}, {"1122233300018", false}, {"", false},
        {"52998224725", false}, // a CPF is not a CNPJ
    };
    for (auto c : cases)
        EXPECT_EQ(ValidarCNPJ(c.cnpj), c.valid) << c.cnpj;
}

TEST(Documentos, ValidarEmail)
{
    struct {
        const char* email;
        bool valid;
    } cases[] = {
        {"a@b.co", true},
        {"joao.silva+viagens@korvane.com.br", true},
        {"a@localhost", false},          // one label
        {"a..b@x.com", false},           // two dots in a row
        {".a@x.com", false},             // dot at the start
        {"a.@x.com", false},             // dot before "@"
        {"\"joao silva\"@x.com", true},  // quoted local part with a blank
        {"\"a\\\"b\"@x.com", true},      // escaped quote inside quotes
        {"\"a\rb\"@x.com", false},       // carriage return inside quotes
        {"a@-x.com", false},             // label starts with a hyphen
        {"a@x-.com", false},             // label ends with a hyphen
        {"a@x--y.com", true},            // two hyphens inside a label
        {"a@x.com.", false},             // domain ends with a dot
        {"josé@x.com", true},            // accented letter in the local part
        {"a@josé.com", false},           // ... but not in the domain
        {"a€@x.com", false},             // above U+00FF
        {"", false},                     {"@x.com", false},
        {"a@", false},                   {"a b@x.com", false},
    };
    for (auto c : cases)
        EXPECT_EQ(ValidarEmail(c.email), c.valid) << c.email;
}

} // namespace
