// The customer statement in its two generations and the printable statement, against the test
// database.
#include "tests/db/carteira/CarteiraFixture.h"

using namespace carteiratest;

namespace {

using Extrato = CarteiraDb;

// Shared by the tests of both statements, so their rows can be compared column by column. In a
// TOTAL row Marcado, the item id and Utilizado come out as "-".
const V kSomas = {"Marcado", "CarteiraDigitalItem_Id", "Credito", "Debito", "Saldo", "Utilizado", "Referencia_Tipo"};

} // namespace

// The balance adds Credito and takes off Debito row by row, so a spent credit leaves it where it
// was: 140 + 7 - 7 = 140. The doubled row of 82207 enters both totals twice: 30 + 50 + 40 + 20 + 7
// + 7 + 6 + 5 = 165 and 7 + 7 + 5 = 19, and 165 - 19 closes at 146. With the option set, 82208 is
// dropped although unused, since it expired yesterday.
TEST_F(Extrato, WalletStatementRunsTheBalanceAndClosesWithTotals)
{
    CreditosDeAna();
    // Reversed (82210) and cash-back without an active detail (82204, 82205) are left out; the credit
    // spent by a payment of two tickets (82207) gives a row per ticket.
    EXPECT_EQ(Linhas(carteira.ConsultarExtratoCarteiraDigital(82001, 0, 0), kSomas),
              (V{"False|82201|30|0|30|-|Cashback", "False|82202|50|0|80|-|Cashback", "False|82203|40|0|120|-|Cashback",
                 "False|82206|20|0|140|-|Devolução", "False|82207|7|7|140|Pagamento|Cashback",
                 "False|82207|7|7|140|Pagamento|Cashback", "False|82208|6|0|146|-|Cashback",
                 "False|82209|5|5|146|Restituição|Devolução", "-|-|165|19|146|-|TOTAL"}));
    // These columns tell the two rows of 82207 apart, by tickets 82501 and 82502. Only 82206
    // carries a reference, and the expired 82208 is still listed without the option.
    EXPECT_EQ(Linhas(carteira.ConsultarExtratoCarteiraDigital(82001, 0, 0),
                     {"CarteiraDigital_Id", "Passagem_Id", "Referencia_Id", "DataValidade"}),
              (V{"82101|-|-|" + Dia(30), "82101|-|-|" + Dia(30), "82101|-|-|" + Dia(60), "82101|-|82700|" + Dia(10),
                 "82101|82501|-|" + Dia(30), "82101|82502|-|" + Dia(30), "82101|-|-|" + Dia(-1), "82101|-|-|" + Dia(30),
                 "-|-|-|-"}));

    // Opcao: only the unused credits valid today or later.
    EXPECT_EQ(Linhas(carteira.ConsultarExtratoCarteiraDigital(82001, 1, 0), kSomas),
              (V{"False|82201|30|0|30|-|Cashback", "False|82202|50|0|80|-|Cashback", "False|82203|40|0|120|-|Cashback",
                 "False|82206|20|0|140|-|Devolução", "-|-|140|0|140|-|TOTAL"}));
}

// Here a credit gives one row however many tickets it paid for, and neither an inactive or absent
// detail (82204, 82205) nor a reversal (82210) leaves it out.
TEST_F(Extrato, AgencyStatementListsEveryCreditOfTheWallet)
{
    CreditosDeAna();
    // The packet is opened as a dataset to look at its columns: comparing rows checks only the
    // columns asked for and could not show that Passagem_Id is absent, which is what -1 means.
    data::TClientDataSet cds;
    cds.SetData(agencia.ConsultarExtratoCarteiraDigital(82001, 0).AsBytes());
    EXPECT_EQ(cds.FieldDefs().IndexOf("Passagem_Id"), -1);
    // The totals count 82207 once: credits of 179 less debits of 7 + 5 + 4 = 16 leave 163.
    EXPECT_EQ(Linhas(agencia.ConsultarExtratoCarteiraDigital(82001, 0), kSomas),
              (V{"False|82201|30|0|30|-|Cashback", "False|82202|50|0|80|-|Cashback", "False|82203|40|0|120|-|Cashback",
                 "False|82204|9|0|129|-|Cashback", "False|82205|8|0|137|-|Cashback", "False|82206|20|0|157|-|Devolução",
                 "False|82207|7|7|157|Pagamento|Cashback", "False|82208|6|0|163|-|Cashback",
                 "False|82209|5|5|163|Restituição|Devolução", "False|82210|4|4|163|Pagamento|Cashback",
                 "-|-|179|16|163|-|TOTAL"}));
    // With 7 the rows stop at 82206, so the total closes at 157, without the 6 of 82208.
    EXPECT_EQ(Linhas(agencia.ConsultarExtratoCarteiraDigital(82001, 7), {"CarteiraDigitalItem_Id", "Saldo"}),
              (V{"82201|30", "82202|80", "82203|120", "82204|129", "82205|137", "82206|157", "-|157"}));
}

// The month is matched without its year: March takes both the credit of 2024 and the one of 2025.
TEST_F(Extrato, MonthFilterTakesThatMonthOfEveryYear)
{
    Carteira(82101, 82001);
    // The amounts 1, 2, 4 and 8 make each sum point to its credits: a total of 5 can only be 1 +
    // 4.
    Credito({82201, 82101, "Devolução", "1.00", "Não", "'2024-03-10 10:00:00'"});
    // This credit and the next are one second apart, on the two sides of the month's end, so a
    // boundary off by a second would move one of them.
    Credito({82202, 82101, "Devolução", "2.00", "Não", "'2025-02-28 23:59:59'"});
    Credito({82203, 82101, "Devolução", "4.00", "Pagamento", "'2025-03-01 00:00:00'"});
    Credito({82204, 82101, "Devolução", "8.00", "Não", "'2025-04-01 00:00:00'"});
    struct Caso {
        int mes;
        V linhas;
    };
    // For month 3 the spent 82203 adds 4 and takes 4, so the balance stays at 1. Month 0 filters
    // nothing: 15 in, 4 out, 11 left. The balance starts from zero within the chosen month and
    // brings nothing over from earlier ones.
    const Caso casos[] = {
        {3, {"82201|1|0|1", "82203|4|4|1", "-|5|4|1"}},
        {2, {"82202|2|0|2", "-|2|0|2"}},
        {0, {"82201|1|0|1", "82202|2|0|3", "82203|4|4|3", "82204|8|0|11", "-|15|4|11"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(Linhas(carteira.ConsultarExtratoCarteiraDigital(82001, 0, c.mes),
                         {"CarteiraDigitalItem_Id", "Credito", "Debito", "Saldo"}),
                  c.linhas);
    }
}

// Both statements raise the same message when no credit is left to show, whether the person has
// none or the filters removed them. They do not return a lone TOTAL row.
TEST_F(Extrato, NoCreditIsAnError)
{
    CreditosDeAna();
    const std::string vazio = "Erro ao gerar o extrato da carteira digital: Nenhum registro encontrado.";
    EXPECT_EQ(Mensagem([&] { carteira.ConsultarExtratoCarteiraDigital(82003, 0, 0); }), vazio);
    // The credits were registered in the last three weeks: none half a year away.
    const int mes = std::stoi(ScalarRaw("SELECT MONTH(CURDATE() + INTERVAL 6 MONTH)"));
    // Six months is the farthest a month number can be from today's: a run in August asks for
    // month 2.
    EXPECT_EQ(Mensagem([&] { carteira.ConsultarExtratoCarteiraDigital(82001, 0, mes); }), vazio);
    EXPECT_EQ(Mensagem([&] { agencia.ConsultarExtratoCarteiraDigital(82004, 1); }), vazio);
    // Only a reversed credit: the agency lists it, the wallet statement does not.
    ExecRaw("UPDATE CarteiraDigitalItem SET Estornado = 1");
    EXPECT_EQ(Mensagem([&] { carteira.ConsultarExtratoCarteiraDigital(82002, 0, 0); }), vazio);
    // The "-" is the TOTAL row that follows the single credit 82211.
    EXPECT_EQ(Linhas(agencia.ConsultarExtratoCarteiraDigital(82002, 0), {"CarteiraDigitalItem_Id"}), (V{"82211", "-"}));
}

// The dates are fixed rather than relative to today because their text form is compared: the hour
// has no leading zero (9:05), while ids are padded to ten digits (0000082101).
TEST_F(Extrato, PrintableStatementFormatsEveryCredit)
{
    Carteira(82101, 82001);
    Credito({82201, 82101, "Devolução", "20.00", "Não", "'2025-03-05 09:05:00'", "'2026-03-05'", 0, 82700});
    Credito({82202, 82101, "Cashback", "7.50", "Pagamento", "'2025-03-06 14:00:00'", "'2026-03-06'", 0, 82501});
    Credito({82203, 82101, "Cashback", "3.00", "NÃO", "'2025-03-07 21:40:00'", "'2026-03-07'"});
    Detalhe(82203, 0); // listed whatever its detail
    // Two payments share credit 82202, 5.00 + 2.50 = 7.50. The one with the lower id is the later
    // one, so the expected date of use, 06/03/2025 14:30, shows that the earliest payment counts
    // and not the first id.
    Pagamento(82301, 82401, "5.00", 82202, "'2025-03-07 08:00:00'");
    Pagamento(82302, 82402, "2.50", 82202, "'2025-03-06 14:30:00'");
    // The balance is per credit and does not run on: the third row shows 3, not 23. A spent credit
    // shows its date of use and no validity; an unused one shows the reverse.
    EXPECT_EQ(Linhas(agencia.ImprimirExtratoCarteiraDigital(82001),
                     {"Ordenacao", "Pessoa_Id", "Pessoa_Nome", "CarteiraDigital_Id", "Operacao_DataHora",
                      "Operacao_Referencia", "Operacao_ValorCredito", "Operacao_ValorDebito", "Operacao_ValorSaldo",
                      "Operacao_Situacao", "Operacao_DataValidade", "Operacao_DataUtilizado"}),
              (V{"1|82001|Ana Lima|0000082101|05/03/2025 9:05|0000082700-Devolução|20|0|20|-|2026-03-05|-",
                 "1|82001|Ana Lima|0000082101|06/03/2025 14:00|0000082501-Cashback|7.5|7.5|0|Pagamento|-|06/03/2025 14:30",
                 "1|82001|Ana Lima|0000082101|07/03/2025 21:40|-|3|0|3|-|2026-03-07|-"}));
    // Unlike the two statements, this one returns an empty packet for a person without credits.
    EXPECT_TRUE(Linhas(agencia.ImprimirExtratoCarteiraDigital(82003), {"Pessoa_Id"}).empty());
}
