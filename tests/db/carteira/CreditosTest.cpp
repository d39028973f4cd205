// The spendable credits of a person, their sum, the wallet payments of a sale and the monthly-credit
// check, against the test database.
#include "tests/db/carteira/CarteiraFixture.h"

using namespace carteiratest;

namespace {

using Creditos = CarteiraDb;

} // namespace

// The expected rows fix the order as well as the content: 82203, valid for 60 days, comes first,
// then 82201 and 82202, which share the 30-day date and follow in id order. The ids and amounts of
// the wallet come from CreditosDeAna, so a change there has to be carried into these expectations.
TEST_F(Creditos, OnlySpendableCreditsAreListedLatestValidityFirst)
{
    CreditosDeAna();
    const std::string d30 = Dia(30), d60 = Dia(60), d10 = Dia(10);
    EXPECT_EQ(Linhas(carteira.CarregarCreditosDigitalPessoa(82001),
                     {"CarteiraDigital_Id", "CarteiraDigitalItem_Id", "CarteiraDigitalItemCashback_Id", "Valor"}),
              (V{"82101|82203|82203|40", "82101|82201|82201|30", "82101|82202|82202|50"}));
    // The sum has to agree with the rows listed just above: 40 + 30 + 50 = 120.
    EXPECT_EQ(carteira.CarregarCreditoDigitalPessoa(82001), rtl::Currency(120));

    const V campos = {"Selecionado", "Id", "NomeUsual", "CarteiraDigital_Id", "CarteiraDigitalItem_Id", "Valor",
                      "DataValidade", "Ativo"};
    // With false the list also carries 82206, the credit of 20 valid for ten days. With true only
    // the three credits counted in the sum of 120 remain.
    EXPECT_EQ(Linhas(carteira.CarregarCarteiraDigitalItens(82001, false), campos),
              (V{"x|82001|Ana|82101|82203|40|" + d60 + "|1", "x|82001|Ana|82101|82201|30|" + d30 + "|1",
                 "x|82001|Ana|82101|82202|50|" + d30 + "|1", "x|82001|Ana|82101|82206|20|" + d10 + "|1"}));
    EXPECT_EQ(Linhas(carteira.CarregarCarteiraDigitalItens(82001, true), campos),
              (V{"x|82001|Ana|82101|82203|40|" + d60 + "|1", "x|82001|Ana|82101|82201|30|" + d30 + "|1",
                 "x|82001|Ana|82101|82202|50|" + d30 + "|1"}));

    // A person without credits: empty packets and a zero sum.
    EXPECT_TRUE(Linhas(carteira.CarregarCreditosDigitalPessoa(82003), {"Valor"}).empty());
    // The sum has no row to add up here, and the answer is a zero Currency instead of an error.
    EXPECT_EQ(carteira.CarregarCreditoDigitalPessoa(82003), rtl::Currency());

    // The cash-back becomes spendable once its detail is active (the ticket boarded).
    ExecRaw("UPDATE CarteiraDigitalItemCashback SET Ativo = 1 WHERE CarteiraDigitalItem_Id = 82204");
    // Item 82204 is worth 9, so activating its detail moves the sum from 120 to 129.
    EXPECT_EQ(carteira.CarregarCreditoDigitalPessoa(82001), rtl::Currency(129));

    // A credit with a second active detail is still one credit.
    ExecRaw("INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo)"
            " VALUES (82201, 5, 82502, 5, 1)");
    // A plain join with the details would count 82201 twice and give 129 + 30 = 159.
    EXPECT_EQ(carteira.CarregarCreditoDigitalPessoa(82001), rtl::Currency(129));
    // The row of 82201 still shows its first detail, 82201, and not the one just inserted.
    EXPECT_EQ(Linhas(carteira.CarregarCreditosDigitalPessoa(82001), {"CarteiraDigitalItem_Id", "CarteiraDigitalItemCashback_Id"}),
              (V{"82203|82203", "82201|82201", "82202|82202", "82204|82204"}));
    // Five rows are the four of the first listing plus 82204; the second detail of 82201 adds
    // none.
    EXPECT_EQ(Linhas(carteira.CarregarCarteiraDigitalItens(82001, false), {"CarteiraDigitalItem_Id"}).size(), 5u);
}

// Each case stores one credit of 12.30 with another text in Utilizado and asks every reader of
// that column, so that the sum, the item list, both statements and the printable one agree on what
// counts as unused.
TEST_F(Creditos, UnusedCreditsCountWhateverTheCaseOfTheirUse)
{
    struct Caso {
        const char* utilizado;
        bool disponivel;
    };
    // The three spellings of "Não" differ in the case of the plain letters and of the accented
    // one, and all must count as unused.
    const Caso casos[] = {{"Não", true}, {"NÃO", true}, {"não", true}, {"Pagamento", false}, {"Restituição", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.utilizado);
        // Each round writes wallet 82101 and item 82201 again, so the rows of the round before
        // have to go first.
        ReiniciarTabelas();
        Carteira(82101, 82001);
        Credito({82201, 82101, "Cashback", "12.30", c.utilizado});
        Detalhe(82201, 1);
        EXPECT_EQ(carteira.CarregarCreditoDigitalPessoa(82001), c.disponivel ? rtl::Currency(12.3L) : rtl::Currency());
        EXPECT_EQ(Linhas(carteira.CarregarCarteiraDigitalItens(82001, true), {"CarteiraDigitalItem_Id"}).size(),
                  c.disponivel ? 1u : 0u);
        // An unused credit is 12.3 in, 0 out, balance 12.3, with "-" in place of its use. A spent
        // one is 12.3 in, 12.3 out, balance 0, followed by the stored text.
        const V linha = {c.disponivel ? "12.3|0|12.3|-" : std::string("12.3|12.3|0|") + c.utilizado};
        // Index 0 picks the credit's own row, because the statement closes with a TOTAL row.
        EXPECT_EQ(Linhas(carteira.ConsultarExtratoCarteiraDigital(82001, 0, 0), {"Credito", "Debito", "Saldo", "Utilizado"})[0],
                  linha[0]);
        EXPECT_EQ(Linhas(agencia.ConsultarExtratoCarteiraDigital(82001, 0), {"Credito", "Debito", "Saldo", "Utilizado"})[0],
                  linha[0]);
        // The printable statement has no total row, so the whole result is compared.
        EXPECT_EQ(Linhas(agencia.ImprimirExtratoCarteiraDigital(82001),
                         {"Operacao_ValorDebito", "Operacao_ValorSaldo", "Operacao_Situacao"}),
                  V{c.disponivel ? "0|12.3|-" : std::string("12.3|0|") + c.utilizado});
    }
}

TEST_F(Creditos, WalletPaymentsOfASaleWithTheirCredits)
{
    CreditosDeAna();
    // A left-out link must not hide the payment: its row is expected with "-" for name, wallet and
    // credit, and with its own amount of 15.
    Pagamento(82302, 82401, "15.00", 0, "NOW() - INTERVAL 1 HOUR"); // no credit linked
    // Neither row may show up in the result: 82303 belongs to the sale but is paid in cash, and
    // 82304 is a wallet payment of another sale.
    ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (82303, 82401, 'Dinheiro', 10),"
            " (82304, 82402, 'Carteira digital', 1)");
    EXPECT_EQ(Linhas(carteira.ConsultarCarteiraDigitalVendaItemPagamento(82401),
                     {"CarteiraDigital_Nome", "CarteiraDigital_Id", "CarteiraDigitalItem_Id", "CarteiraDigital_Valor"}),
              (V{"-|-|-|15", "Ana Lima|82101|82207|7"}));
    // A sale without payments gives an empty packet, not an error.
    EXPECT_TRUE(Linhas(carteira.ConsultarCarteiraDigitalVendaItemPagamento(82499), {"CarteiraDigital_Id"}).empty());
}

// The first two credits each miss one condition: 82201 is of this month but spent, 82202 is unused
// but two months old. Only 82203 meets both and turns the answer to true.
TEST_F(Creditos, MonthlyCreditIsAnUnusedCreditRegisteredThisMonth)
{
    Carteira(82101, 82001);
    Credito({82201, 82101, "Devolução", "5.00", "Pagamento", "NOW()"});
    Credito({82202, 82101, "Devolução", "5.00", "Não", "NOW() - INTERVAL 2 MONTH"});
    EXPECT_FALSE(carteira.ExisteCreditoDigitalMensalDisponivel(82001));
    Credito({82203, 82101, "Devolução", "5.00", "NÃO", "NOW()"});
    EXPECT_TRUE(carteira.ExisteCreditoDigitalMensalDisponivel(82001));
    // The credit of person 82001 must not answer for another person.
    EXPECT_FALSE(carteira.ExisteCreditoDigitalMensalDisponivel(82002));

    // Dropping the database function makes the check itself fail, which is how the error text is
    // reached.
    ExecRaw("DROP FUNCTION Func_CarteiraDigitalDisponivel");
    const std::string m = Mensagem([&] { carteira.ExisteCreditoDigitalMensalDisponivel(82001); });
    // The function is loaded again before the message is checked, so that later tests find it in
    // the database.
    korvane::test::RecarregarRotina("Func_CarteiraDigitalDisponivel");
    // rfind with position 0 tests for a prefix; what follows it is the text of the underlying
    // error, which is left open.
    EXPECT_EQ(m.rfind("Problemas ao verificar se existe crédito disponivel mensal: ", 0), 0u) << m;
}
