// The price lists of the fare engine: keys, amounts under the process's decimal comma, appending,
// joining and reading them back.
#include "common/ZuListaPreco.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListaPreco, ChavesDeDuasPosicoes)
{
    // Keys are two characters wide: a shorter code is filled with zeros on the left and a longer
    // one keeps its first two, so "123" gives "12" and an empty code "00".
    const std::pair<std::string, std::string> categorias[] = {{"1", "01"}, {"05", "05"}, {"123", "12"}, {"", "00"}};
    for (const auto& [codigo, chave] : categorias)
        EXPECT_EQ(ListaPrecoChaveCategoria(codigo), chave) << codigo;
    const std::pair<int, std::string> poltronas[] = {{7, "07"}, {45, "45"}, {101, "10"}, {10, "10"}, {0, "00"}};
    for (const auto& [poltrona, chave] : poltronas)
        EXPECT_EQ(ListaPrecoChavePoltrona(poltrona), chave) << poltrona;
}

TEST(ListaPreco, ValoresComVirgulaDecimal)
{
    // A half cent goes away from zero on either side: 12.345 gives 12,35 and -0.005 gives -0,01,
    // while 0.0049 falls to 0,00.
    const std::pair<double, const char*> casos[] = {
        {1234.5, "1.234,50"}, {0, "0,00"},        {-10, "-10,00"}, {12.5, "12,50"},
        {12.345, "12,35"},    {1234567.8, "1.234.567,80"}, {-0.005, "-0,01"}, {0.0049, "0,00"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(ListaPrecoValor(rtl::Currency(valor)), texto) << valor;
}

TEST(ListaPreco, AdicionarSemSeparadorSobrando)
{
    std::string lista;
    // The separator is written before an item only when the list already has one, so the first
    // item has none in front and the last none behind.
    ListaPrecoAdicionar(lista, ListaPrecoChaveCategoria("1"), rtl::Currency(12.5));
    EXPECT_EQ(lista, "01=12,50");
    ListaPrecoAdicionar(lista, "01", rtl::Currency(-10));
    EXPECT_EQ(lista, "01=12,50;01=-10,00"); // a key may repeat; order of arrival

    std::string tarifas, descontos;
    for (const auto& [poltrona, percentual] : {std::pair{3, -5.0}, std::pair{12, 10.0}}) {
        ListaPrecoAdicionar(tarifas, ListaPrecoChavePoltrona(poltrona), rtl::Currency(100));
        // A discount item carries two amounts joined by an ampersand, the value and then the
        // percentage, which keeps its sign.
        ListaPrecoAdicionarDescontoPoltrona(descontos, poltrona, rtl::Currency(100), rtl::Currency(percentual));
    }
    EXPECT_EQ(tarifas, "03=100,00;12=100,00");
    EXPECT_EQ(descontos, "03=100,00&-5,00;12=100,00&10,00");
}

TEST(ListaPreco, JuntarListasDeCategorias)
{
    std::string viagem;
    ListaPrecoJuntar(viagem, "01=10,00");
    // Empty and blank lists add neither text nor separator, so no empty item appears between the
    // real ones.
    ListaPrecoJuntar(viagem, "");
    ListaPrecoJuntar(viagem, "  ");
    ListaPrecoJuntar(viagem, " 05=12,00 ");
    EXPECT_EQ(viagem, "01=10,00;05=12,00");
}

TEST(ListaPreco, SepararLeDeVolta)
{
    EXPECT_TRUE(ListaPrecoSeparar("").empty());
    // Only the semicolon and the equals sign split here; the ampersand pair stays whole in Valor
    // for ListaPrecoSepararDescontoPoltrona. An item without an equals sign becomes a key with an
    // empty value.
    const auto itens = ListaPrecoSeparar("07=85,00&15,00;10=1.234,50;x");
    // Stops the test on a wrong count, since the lines below index the items directly.
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].Chave, "07");
    EXPECT_EQ(itens[0].Valor, "85,00&15,00");
    EXPECT_EQ(itens[1].Chave, "10");
    EXPECT_EQ(itens[1].Valor, "1.234,50");
    EXPECT_EQ(itens[2].Chave, "x");
    EXPECT_EQ(itens[2].Valor, "");
    const auto [total, percentual] = ListaPrecoSepararDescontoPoltrona(itens[0].Valor);
    EXPECT_EQ(total, "85,00");
    EXPECT_EQ(percentual, "15,00");
}

} // namespace
