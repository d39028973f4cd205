// Sessions of their own (each with its own connections) on one agency's closings and commissions at
// the same moment: days added to one closing all count, a closing is created once, an earlier balance
// is carried once, and payments completing one commission consolidate it.
#include "tests/db/parceiro/ParceiroFixture.h"

using namespace parceirotest;

namespace {

using Concorrencia = ParceiroDb;

V kSemErro(int n) { return V(n, "(sem erro)"); }

} // namespace

TEST_F(Concorrencia, DaysRecordedAtOnceAllAddToTheClosing)
{
    const int id = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
    const V respostas = AoMesmoTempo(12, [&](TSMAgencia& m, int i) {
        for (int k = 0; k < 5; ++k) m.RegistrarFechamentoParceiroItem(Item(id, Dia(3 + i % 2), R(10), R(0.01L), R(0), R(0.33L)));
    });
    EXPECT_EQ(respostas, kSemErro(12));
    // Two days of 30 calls each: one row a day, every commission summed, every cash added to the closing.
    EXPECT_EQ(Linhas("SELECT CONCAT(DataFechamento, '|', ValorEmDinheiro, '|', ValorEmComissao) FROM FechamentoParceiroItem ORDER BY DataFechamento"),
              (V{"2026-03-03|10|0.3", "2026-03-04|10|0.3"}));
    EXPECT_EQ(Linhas("SELECT CONCAT(ValorEmDinheiro, '|', ValorOcorrencia) FROM FechamentoParceiro"), V{"600|19.8"});
}

TEST_F(Concorrencia, AClosingLookedUpAtOnceIsCreatedOnce)
{
    std::vector<int> ids(8);
    const V respostas = AoMesmoTempo(8, [&](TSMAgencia& m, int i) {
        ids[i] = m.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "89501", R(i)));
    });
    EXPECT_EQ(respostas, kSemErro(8));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM FechamentoParceiro"), "1");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ids[0]), 8);
}

TEST_F(Concorrencia, AnEarlierBalanceCarriedFromTwoSessionsIsCarriedOnce)
{
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        const int anterior = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(23, 2), Dia(1), "89501", R(-50)));
        const int c1 = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
        const int c2 = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(9), Dia(15)));
        for (int c : {c1, c2}) {
            agencia.RegistrarFechamentoParceiroItem(Item(c, Dia(c == c1 ? 3 : 10), R(30)));
            agencia.RegistrarFechamentoParceiroItem(Item(c, Dia(c == c1 ? 4 : 11), R(40)));
        }
        // Rounds 0 and 1: both sessions on one closing; rounds 2 and 3: each on its own later closing.
        const bool mesmo = rodada < 2;
        const V respostas = AoMesmoTempo(2, [&](TSMAgencia& m, int i) {
            m.VerificarSaldoAnteriorFechamentoParceiro(mesmo || i == 0 ? c1 : c2);
        });
        EXPECT_EQ(respostas, kSemErro(2));
        const std::string destino = ScalarRaw("SELECT FechamentoParceiro_Id FROM FechamentoParceiro WHERE Id = " + std::to_string(anterior));
        EXPECT_TRUE(destino == std::to_string(c1) || (!mesmo && destino == std::to_string(c2))) << destino;
        EXPECT_EQ(Linhas("SELECT CONCAT(SUM(ValorSaldoAnterior), '|', SUM(ValorEmDinheiro)) FROM FechamentoParceiro WHERE Id IN (" +
                         std::to_string(c1) + ", " + std::to_string(c2) + ")"),
                  V{"-50|90"});
        EXPECT_EQ(Linhas("SELECT CONCAT(SUM(ValorSaldoAnterior), '|', SUM(ValorEmDinheiro)) FROM FechamentoParceiroItem"), V{"-50|90"});
    }
}

TEST_F(Concorrencia, PaymentsCompletingOneCommissionAtOnceConsolidateIt)
{
    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        ExecRaw("INSERT INTO ComissaoMovimento (Id, Seccionamento_Id, Passagem_Id, ValorComissao, Consolidado, DataMovimento)"
                " VALUES (89601, 89501, 89501, 50, 0, '2026-03-02')");
        const V respostas = AoMesmoTempo(4, [&](TSMAgencia& m, int i) {
            m.ComissaoMovimentoRegistrarValorPago(89601, 89701 + i, 7, R(12.5L));
        });
        EXPECT_EQ(respostas, kSemErro(4));
        EXPECT_EQ(Linhas("SELECT CONCAT(M.Consolidado, '|', SUM(P.Valor)) FROM ComissaoMovimento M"
                         " JOIN ComissaoMovimentoPagamento P ON P.ComissaoMovimento_Id = M.Id GROUP BY M.Id"),
                  V{"1|50"});
    }
}
