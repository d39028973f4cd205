// Sessions of their own (each with its own connections) doing the same cash-back write at the same
// moment: the wallet lock and the locking reads leave it done once.
#include "tests/db/cashback/CashBackFixture.h"
#include "tests/support/AoMesmoTempo.h"

using namespace cashbacktest;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Runs chamada(modulo, i) in n sessions of their own, started together; the message each one raised.
V AoMesmoTempo(int n, const std::function<void(TSMCashBack&, int)>& chamada)
{
    return korvane::test::AoMesmoTempo<TSMCashBack>(n, "cashback", chamada);
}

using Concorrencia = CashBackDb;

} // namespace

TEST_F(Concorrencia, SixteenSessionsCreditingOneTicketLeaveOneItemAndOneLink)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        const V respostas = AoMesmoTempo(16, [](TSMCashBack& m, int) {
            auto p = Credito(53001, rtl::Currency(10.005L));
            m.GerarCreditoDigitalCashBack(p);
        });
        EXPECT_EQ(respostas, V(16, "(sem erro)"));
        EXPECT_EQ(Itens(), V{"10.0000|Não|0"});
        EXPECT_EQ(Vinculos(), V{"10.0000:53001:1:-"});
    }
}

TEST_F(Concorrencia, EightSessionsGivingBackOneRefundLeaveOneGiveBack)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        ItemGasto();
        Reembolso(53700, 53300, "6.00");
        EXPECT_EQ(AoMesmoTempo(8, [](TSMCashBack& m, int) { m.EstornarCashback(true, 53700, 53001, 7); }),
                  V(8, "(sem erro)"));
        // Then again, one after the other.
        for (int i = 0; i < 3; ++i) cashback.EstornarCashback(i % 2 == 0, 53700, 53001, 7);
        EXPECT_EQ(Itens(), (V{"10.0000|Pagamento|1", "6.0000|Não|0"}));
        EXPECT_EQ(Vinculos(), (V{"10.0000:53001:1:-", "6.0000:53001:1:53700"}));
    }
}

TEST_F(Concorrencia, EightSessionsUndoingOneSaleLeaveOneGiveBack)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        ItemGasto();
        EXPECT_EQ(AoMesmoTempo(8, [](TSMCashBack& m, int) {
                      m.EstornarCreditoDigitalCashBack(Vendas({53500}), true, 53001, 7);
                  }),
                  V(8, "(sem erro)"));
        EXPECT_EQ(Itens(), (V{"10.0000|Pagamento|1", "10.0000|Não|0"}));
    }
}

TEST_F(Concorrencia, TwoRefundsOfOneSpentItemGiveBackTwice)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        ItemGasto();
        Reembolso(53700, 53300, "6.00");
        Reembolso(53701, 53300, "4.00");
        // Four sessions per refund, all at once.
        EXPECT_EQ(AoMesmoTempo(8, [](TSMCashBack& m, int i) { m.EstornarCashback(true, 53700 + i % 2, 53001, 7); }),
                  V(8, "(sem erro)"));
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(L.DevolucaoPassagem_Id, '=', I.Valor) ORDER BY L.DevolucaoPassagem_Id)"
                            " FROM CarteiraDigitalItemCashback L JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
                            " WHERE L.DevolucaoPassagem_Id IS NOT NULL"),
                  "53700=6.0000,53701=4.0000");
        EXPECT_EQ(ScalarRaw("SELECT Estornado FROM CarteiraDigitalItem WHERE Id = 53100"), "1");
    }
}
