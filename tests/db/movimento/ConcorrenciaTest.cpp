// Sessions of their own (each with its own connections) writing to one cash at the same moment: the
// items are all there to the cent, and a close racing with them leaves every item either written
// before it or refused.
#include "tests/db/movimento/MovimentoFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <atomic>

using namespace movimentotest;

namespace {

using Concorrencia = MovimentoDb;

// Runs chamada(modulo, i) in n sessions of their own, started together; the message each one raised.
V AoMesmoTempo(int n, const std::function<void(TSMMovimentoFinanceiro&, int)>& chamada)
{
    return korvane::test::AoMesmoTempo<TSMMovimentoFinanceiro>(n, "movimento", chamada);
}

} // namespace

TEST_F(Concorrencia, SixteenSessionsAddingToOneCashSumToTheCent)
{
    Movimento(83660, 83601, 83601);
    const V respostas = AoMesmoTempo(16, [](TSMMovimentoFinanceiro& m, int i) {
        for (int k = 0; k < 10; ++k) {
            m.GravarMovimentoFinanceiroItem(83660, 9, 0, 0, rtl::Currency(0.01L));
            m.GravarMovimentoFinanceiroItem(83660, 9, 0, 0, rtl::Currency(33.33L));
            m.GravarMovimentoFinanceiroItem(83660, 2, 83603, rtl::Currency((i + 1) / 100.0L), 0);
        }
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    // 320 withdrawals of 0.01 and 33.33; 160 entries of 0.01 x session number (10 each of 0.01 .. 0.16).
    EXPECT_EQ(Campos(movimento.ListarMovimentoFinanceiro(83601, 83601), {"DocumentoFinanceiro_Id", "Qtd", "ValorEntrada", "ValorSaida"}),
              (V{"2|160|13.6|0", "9|320|0|5334.4"}));
}

TEST_F(Concorrencia, ACloseRacingWithItemsLeavesEachItemBeforeItOrRefused)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        Movimento(83670, 83601, 83601);
        std::atomic<int> gravados{0};
        const V respostas = AoMesmoTempo(9, [&](TSMMovimentoFinanceiro& m, int i) {
            if (i == 0) {
                m.FecharMovimentoFinanceiro(83670);
                return;
            }
            for (int k = 0; k < 20; ++k) {
                m.GravarMovimentoFinanceiroItem(83670, 9, 0, 0, rtl::Currency(1));
                ++gravados;
            }
        });
        EXPECT_EQ(respostas[0], "(sem erro)");
        for (int i = 1; i < 9; ++i)
            if (respostas[i] != "(sem erro)")
                EXPECT_EQ(respostas[i],
                          "Não foi possível gravar na tabela MovimentoFinanceiroItem: o movimento financeiro 83670 já está fechado.");
        // Every item written lies in the cash, none after its closing was recorded.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiroItem"), std::to_string(gravados.load()));
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiro WHERE DataHoraFechamento IS NOT NULL"), "1");
        EXPECT_EQ(Mensagem([&] { movimento.GravarMovimentoFinanceiroItem(83670, 9, 0, 0, rtl::Currency(1)); }),
                  "Não foi possível gravar na tabela MovimentoFinanceiroItem: o movimento financeiro 83670 já está fechado.");
    }
}

TEST_F(Concorrencia, TwoOperatorsAtOneAgencyEachFindTheirOwnCash)
{
    const V respostas = AoMesmoTempo(8, [](TSMMovimentoFinanceiro& m, int i) {
        const int usuario = 83601 + i % 2;
        auto a = std::make_shared<TMovimentoFinanceiroAbertura>();
        a->Seccionamento_Id = 83601;
        a->Usuario_Id = usuario;
        a->Observacao = "Operador " + std::to_string(usuario);
        m.InserirMovimentoFinanceiro(a);
        const int aberto = m.MovimentoFinanceiroEmAberto(83601, usuario);
        if (ScalarRaw("SELECT Usuario_Id FROM MovimentoFinanceiro WHERE Id = " + std::to_string(aberto)) != std::to_string(usuario))
            throw std::runtime_error("outro caixa");
        m.GravarMovimentoFinanceiroItem(aberto, 9, 0, 0, rtl::Currency(1));
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(Campos(movimento.ListarMovimentoFinanceiro(83601, 83601), {"Qtd", "ValorSaida"}).size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT MF.Usuario_Id) FROM MovimentoFinanceiroItem I"
                        " JOIN MovimentoFinanceiro MF ON MF.Id = I.MovimentoFinanceiro_Id"),
              "2");
}
