// A wallet's cash-back balances and history.
#include "tests/db/cashback/CashBackFixture.h"

using namespace cashbacktest;
using korvane::test::ExecRaw;

namespace {

class Saldo_ : public CashBackDb {
protected:
    void SetUp() override
    {
        CashBackDb::SetUp();
        const std::string validade = "CURDATE() + INTERVAL 30 DAY";
        Item(53101, 53001, 53001, "5.00", "Não");                                       // available
        Vinculo(53101, 53001, 1);
        Item(53102, 53001, 53002, "0.25", "Não", "NOW()", "CURDATE()");                 // expires today: available
        Vinculo(53102, 53002, 1);
        Item(53103, 53001, 53003, "3.00", "Não");                                       // blocked link
        Vinculo(53103, 53003, 0);
        Item(53104, 53001, 53004, "2.00", "Não");                                       // no link: blocked
        Item(53105, 53001, 53005, "4.00", "Não", "NOW() - INTERVAL 2 DAY", "CURDATE() - INTERVAL 1 DAY"); // expired
        Vinculo(53105, 53005, 1);
        Item(53106, 53001, 53006, "1.50", "Pagamento", "NOW() - INTERVAL 1 DAY");        // spent
        Vinculo(53106, 53006, 1);
        Pagamento(53300, 53500, "1.50", 53106);
        Pagamento(53301, 53501, "1.50", 53106);
        Item(53107, 53001, 53007, "8.00", "Não", "NOW()", validade, 1);                // given back
        Vinculo(53107, 53007, 1);
        Item(53108, 53002, 53001, "6.00", "Não");                                       // another wallet
        Vinculo(53108, 53001, 1);
        ExecRaw("UPDATE CarteiraDigitalItem SET Tipo = 'Crédito' WHERE Id = 53108");
        // Registered before the history's period (ten days back).
        Item(53111, 53001, 53001, "9.00", "Não", "NOW() - INTERVAL 20 DAY");
        Vinculo(53111, 53001, 1);
        Item(53112, 53001, 53002, "0.70", "Não", "NOW() - INTERVAL 20 DAY");
        Vinculo(53112, 53002, 0);
        Item(53113, 53001, 53003, "0.90", "Não", "NOW() - INTERVAL 20 DAY", "CURDATE() - INTERVAL 1 DAY");
        Item(53114, 53001, 53004, "1.10", "Pagamento", "NOW() - INTERVAL 20 DAY");
    }
};

using C = rtl::Currency;

} // namespace

TEST_F(Saldo_, FourBucketsOverThePeriod)
{
    // Everything: the items of twenty days back count too.
    Saldos s = Saldo(cashback, 53001);
    EXPECT_EQ(s.Disponivel, C(14.25L));
    EXPECT_EQ(s.Bloqueado, C(5.70L));
    EXPECT_EQ(s.Vencido, C(4.90L));
    EXPECT_EQ(s.Utilizado, C(2.60L));

    // The last ten days only.
    s = Saldo(cashback, 53001, 10);
    EXPECT_EQ(s.Disponivel, C(5.25L));
    EXPECT_EQ(s.Bloqueado, C(5));
    EXPECT_EQ(s.Vencido, C(4));
    EXPECT_EQ(s.Utilizado, C(1.50L));

    // A credit with a second active detail counts once.
    Vinculo(53101, 53009, 1);
    EXPECT_EQ(Saldo(cashback, 53001).Disponivel, C(14.25L));

    // A wallet with nothing in the period gives zeros.
    s = Saldo(cashback, 53002);
    EXPECT_EQ(s.Disponivel + s.Bloqueado + s.Vencido + s.Utilizado, C());
}

TEST_F(Saldo_, PeriodLimitsAreWholeDays)
{
    ExecRaw("DELETE FROM CarteiraDigitalItem; DELETE FROM CarteiraDigitalItemCashback");
    // 1.00 at the first instant of yesterday, 2.00 at the last instant of yesterday, 4.00 today at midnight.
    Item(53101, 53001, 53001, "1.00", "Não", "CURDATE() - INTERVAL 1 DAY");
    Item(53102, 53001, 53002, "2.00", "Não", "CURDATE() - INTERVAL 1 SECOND");
    Item(53103, 53001, 53003, "4.00", "Não", "CURDATE()");
    struct Caso {
        int antes, depois;
        C bloqueado;
    };
    const Caso casos[] = {{1, -1, C(3)}, {0, 0, C(4)}, {1, 0, C(7)}, {2, -2, C()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.antes) + ".." + std::to_string(c.depois));
        EXPECT_EQ(Saldo(cashback, 53001, c.antes, c.depois).Bloqueado, c.bloqueado);
    }
}

TEST_F(Saldo_, HistoryListsCreditsAndDebitsWithThePreviousBalances)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = 53002; UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = 53006;"
            " UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 53003");
    rpc::Out<rtl::Currency> disponivelAnterior, bloqueadoAnterior;
    rtl::Variant pacote = cashback.ConsultarHistoricoCashback(53001, rtl::TDateTime(rtl::Date().Value - 10), rtl::Date(),
                                                              disponivelAnterior, bloqueadoAnterior);
    EXPECT_EQ(*disponivelAnterior, C(9));
    EXPECT_EQ(*bloqueadoAnterior, C(0.70L));

    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    const char* const colunas[] = {"Passagem_Id", "TipoMovimento", "Valor", "Saldo", "ValorVencido", "Utilizado",
                                   "Disponivel", "Vencido", "Venda_Id_Entrada", "Venda_Id_Saida", "Descricao_Cashback",
                                   "Seccionamento_Origem"};
    V linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string l;
        for (const char* c : colunas) l += (l.empty() ? "" : "|") + cds.FieldByName(c).AsString();
        linhas.push_back(l);
    }
    // By registration: the expired item (two days back), the spent one (yesterday), then today's. The
    // item without a link and the one whose ticket was cancelled are not listed.
    EXPECT_EQ(linhas, (V{
                          "53005|Débito|4|-4|4|Não|Sim|Sim|53005|0|53001 - Cashback 5%|5301 - Cashback Centro",
                          "53006|Débito|1,5|-1,5|0|Sim|Sim|Não|53006|53301|53001 - Cashback 5%|5301 - Cashback Centro",
                          "53001|Crédito|5|5|0|Não|Sim|Não|53001|0|53001 - Cashback 5%|5301 - Cashback Centro",
                          "53002|Crédito|0,25|0,25|0|Não|Sim|Não|53002|0|53001 - Cashback 5%|5301 - Cashback Centro",
                      }));
    cds.First();
    EXPECT_EQ(cds.FieldByName("Observacao").AsString(), "Cashback da venda");
    EXPECT_EQ(cds.FieldByName("DataValidade").AsDateTime(), rtl::TDateTime(rtl::Date().Value - 1));

    // The owner of wallet 53002 is not a natural person on record: nothing to list.
    pacote = cashback.ConsultarHistoricoCashback(53002, rtl::TDateTime(rtl::Date().Value - 10), rtl::Date(),
                                                 disponivelAnterior, bloqueadoAnterior);
    cds.SetData(pacote.AsBytes());
    EXPECT_EQ(cds.RecordCount(), 0);
}
