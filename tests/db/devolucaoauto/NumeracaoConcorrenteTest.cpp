// Refund confirmations and automatic refunds at once, each in a session of its own: one number draw
// for both, so the numbers are distinct and consecutive. Runs on the refund confirmation's fixture.
#include "tests/db/devolucaoconf/ConfirmacaoFixture.h"

#include "modules/vendas/uSMVendas.h"
#include "tests/support/AoMesmoTempo.h"

#include <set>

using namespace devconf;

namespace {

// The modules of one point-of-sale session.
struct Modulos {
    TSMDevolucao devolucao;
    TSMVendas vendas;
};

// Adds the HabilitaDevolucaoSCD setting to the base world. kLimpar does not name this setting, so
// its row survives each ReiniciarMundo() and this class has to remove it itself.
class NumeracaoConcorrente : public ConfirmacaoDb {
protected:
    void SetUp() override
    {
        ConfirmacaoDb::SetUp();
        // The delete comes first so that a row already in the table does not end up there twice.
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaDevolucaoSCD';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaDevolucaoSCD', '1')");
    }
    void TearDown() override
    {
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaDevolucaoSCD'");
        ConfirmacaoDb::TearDown();
    }
};

} // namespace

TEST_F(NumeracaoConcorrente, ConfirmationsAndAutomaticRefundsAtOnceGetDistinctConsecutiveNumbers)
{
    constexpr int n = 16;
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE(rodada);
        // Deletes the refunds and puts the tickets back in situation N, but leaves
        // DevolucaoNumeracao as it is, so the second round can refund the same tickets while the
        // numbering is not reset.
        ReiniciarMundo();
        const auto respostas = korvane::test::AoMesmoTempo<Modulos>(n, "numeracao", [](Modulos& m, int i) {
            std::shared_ptr<TContaReembolso> conta;
            // Of the 16 calls, four take case 1, four take case 3 and the eight even ones confirm.
            // Even i refunds 9570002 + i (up to 9570016) and odd i refunds 9570021 + i (9570022 to
            // 9570036), so no two calls meet on a ticket.
            switch (i % 4) {
            case 1: // the third generation, own transaction, SCD
                m.vendas.GerarDevolucaoPassagemAutomatica_V3(9, kAgencia, 9570002, 9570001, 9570021 + i, "automática", false,
                                                             rtl::Currency(10), rtl::Currency(), rtl::Currency(), conta, false,
                                                             true);
                break;
            case 3: // the first generation in the caller's transaction
            {
                db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
                c->StartTransaction();
                m.vendas.GerarDevolucaoPassagemAutomatica(9, kAgencia, 9570002, 9570001, 9570021 + i, "automática", false,
                                                          rtl::Currency(10), rtl::Currency());
                c->Commit();
                break;
            }
            default:
                m.devolucao.ConfirmarDevolucaoPassagemV4(Pacote({{.Passagem_Id = 9570002 + i, .DevolverViaAgencia = 10}}),
                                                         rtl::Variant(), Sessao(), Pedido(), nullptr);
            }
        });
        for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
        const V numeros =
            ColumnRaw("SELECT Numero FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001 ORDER BY Numero");
        // Stops the test here on a wrong count, before back() and front() could run on an empty
        // list.
        ASSERT_EQ(numeros.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(std::set<std::string>(numeros.begin(), numeros.end()).size(), static_cast<std::size_t>(n));
        // Sixteen distinct whole numbers spanning 15 leave no gap, for example 40 to 55. The
        // starting value is free.
        EXPECT_EQ(std::stoi(numeros.back()) - std::stoi(numeros.front()), n - 1);
        // The automatic refunds are the calls with odd i: 4 + 4 = 8.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001"
                            " AND Automatica = 1 AND Confirmada = 1"),
                  std::to_string(n / 2));
    }
}
