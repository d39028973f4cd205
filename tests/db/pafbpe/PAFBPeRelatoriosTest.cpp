// The boarding coupons and the identified sales on the fixture's tickets (PAFBPeFixture.h).
#include "tests/db/pafbpe/PAFBPeFixture.h"
#include "tests/support/ErrorMessage.h"

using namespace pafbpetest;

// Paying coupons are one per payment of the sale; free ones are the zero-fare tickets; an empty line
// lists every line; the company code is compared as given.
TEST_F(PAFBPe, BoardingCouponsByFareLineAndCompany)
{
    const V campos = {"Numero", "Categoria", "Embarque", "Linha_Descricao", "PoderConcedente", "Empresa_CNPJ",
                      "TipoViagem", "ValorTotal", "ValorPago", "PlanoPagamento", "NumeroCPF"};
    const auto cupons = [&](bool gratuito, const std::string& linha, const std::string& empresa) {
        return Linhas(paf.CupomDeEmbarque("9791", 7, Dia(2024, 2, 10, 15), Dia(2024, 2, 10), gratuito, linha, empresa),
                      campos);
    };
    EXPECT_EQ(cupons(false, "", "00979"),
              (V{"0000000001|Interestadual|9791-Porto Alegre|Porto Alegre=Florianópolis|ANTT|97.900.001/0001-01|Normal|110|50|PIX|979.000.001-01",
                 "0000000001|Interestadual|9791-Porto Alegre|Porto Alegre=Florianópolis|ANTT|97.900.001/0001-01|Normal|110|60|Dinheiro|979.000.001-01"}));
    EXPECT_EQ(cupons(true, "", "00979"),
              (V{"0000000003|Interestadual|9791-Porto Alegre|Porto Alegre=Florianópolis|ANTT|97.900.001/0001-01|Normal|5|5|Dinheiro|-",
                 "0000000004|Interestadual|9791-Porto Alegre|Porto Alegre=Florianópolis|ANTT|97.900.001/0001-01|Normal|0|0|Cartão de crédito|979.000.001-01"}));
    EXPECT_EQ(cupons(false, "97901", "00979").size(), 2u);
    EXPECT_TRUE(cupons(false, "97902", "00979").empty()); // the cancelled sale
    EXPECT_TRUE(cupons(false, "", "979").empty());
}

// A month is its first to its last day (February 2024: 1 to 29); the sales without a CPF form one
// group; an empty company or document drops its condition.
TEST_F(PAFBPe, IdentifiedSalesOfAMonth)
{
    const V campos = {"Documento", "DataInicial", "DataFinal", "ValorTotal"};
    const V fevereiro = {"-|10/02/2024 09:00:00|10/02/2024 09:00:00|5",
                         "979.000.001-01|10/02/2024 09:00:00|29/02/2024 09:00:00|220"};
    EXPECT_EQ(Linhas(paf.VendasIdentificadasPorCNPJ_CPF("9791", "", 2, 2024, ""), campos), fevereiro);
    EXPECT_EQ(Linhas(paf.VendasIdentificadasPorCNPJ_CPF("9791", "", 2, 2024, "979"), campos), fevereiro);
    EXPECT_EQ(Linhas(paf.VendasIdentificadasPorCNPJ_CPF("9791", "979.000.001-01", 2, 2024, "00979"), campos),
              V{fevereiro[1]});
    EXPECT_EQ(Linhas(paf.VendasIdentificadasPorCNPJ_CPF("9791", "979.000.001-01", 3, 2024, ""), campos),
              V{"979.000.001-01|01/03/2024 09:00:00|01/03/2024 09:00:00|110"});
    EXPECT_TRUE(Linhas(paf.VendasIdentificadasPorCNPJ_CPF("9791", "", 2, 2024, "978"), campos).empty());
    EXPECT_EQ(korvane::test::ErrorMessage([&] { paf.VendasIdentificadasPorCNPJ_CPF("9791", "", 13, 2024, ""); }),
              "'01/13/2024' is not a valid date");
}
