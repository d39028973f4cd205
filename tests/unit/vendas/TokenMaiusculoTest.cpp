// The shared token routine on UTF-8 texts: tokens cut at the separator and upper-cased with their
// accented letters, a separator above 127 matched only as a whole character, and an empty text
// leaving the previous token upper-cased.
#include "modules/vendas/TokenMaiusculo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TokenMaiusculoUtf8, RateAndValueThenNothingLeft)
{
    std::string texto = "12,00;1,50", token = "x";
    vendas::ExtrairTokenMaiusculo(texto, ';', token);
    EXPECT_EQ(token, "12,00");
    EXPECT_EQ(texto, "1,50");
    vendas::ExtrairTokenMaiusculo(texto, ';', token);
    EXPECT_EQ(token, "1,50");
    EXPECT_EQ(texto, "");
    vendas::ExtrairTokenMaiusculo(texto, ';', token);
    EXPECT_EQ(token, "1,50");
}

TEST(TokenMaiusculoUtf8, EmptyTextUpperCasesThePreviousToken)
{
    std::string texto, token = "pé de moleque";
    vendas::ExtrairTokenMaiusculo(texto, ';', token);
    EXPECT_EQ(token, "PÉ DE MOLEQUE");
}

// "ç" is C3 A7 in UTF-8: a separator byte A7 ("§" in Latin-1) must not cut it in half.
TEST(TokenMaiusculoUtf8, SeparatorAbove127NeverSplitsALetter)
{
    std::string texto = "ação§fim", token;
    vendas::ExtrairTokenMaiusculo(texto, '\xA7', token);
    EXPECT_EQ(token, "AÇÃO");
    EXPECT_EQ(texto, "fim");
    texto = "preço";
    vendas::ExtrairTokenMaiusculo(texto, '\xA7', token);
    EXPECT_EQ(token, "PREÇO");
    EXPECT_EQ(texto, "");
}

} // namespace
