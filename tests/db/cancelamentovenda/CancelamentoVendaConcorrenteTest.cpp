// Many sessions cancelling one sale at once: one cancellation row and the rest refused; an on-board
// sale cancelled by two sessions at once refunds its cash once.
#include "tests/db/cancelamentovenda/CancelamentoVendaMundo.h"

#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <array>

using namespace cancelamentovenda;

namespace {

long Quantas(const std::vector<std::string>& respostas, const std::string& inicio)
{
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of a long error text.
    return std::count_if(respostas.begin(), respostas.end(),
                         [&](const std::string& r) { return r.rfind(inicio, 0) == 0; });
}

} // namespace

TEST_F(CancelamentoVendaDb, EightSessionsCancellingOneSaleLeaveOneRow)
{
    ExecRaw(Venda(9900001, 1) + Bilhete{9900101}.Sql() + Bilhete{9900102}.Sql() + ItemBPe(9900001, 9900101) +
            ItemBPe(9900001, 9900102));
    // The packets are built inside the callback, so each session works on its own. Exactly one may
    // win: 1 success and 7 refusals account for all eight.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "cancela-venda-", [](TSMVendas& v, int) {
        v.CancelarVenda(9900001, kUsuario, PacotePassagens({{9900101, "BPE"}, {9900102, "BPE"}}),
                        PacotePagamentos({{38, 9900501, 0}}), "concorrente");
    });
    EXPECT_EQ(Quantas(respostas, "(sem erro)"), 1);
    EXPECT_EQ(Quantas(respostas, "Erro ao cancelar venda \"Venda 9900001 já cancelada\""), 7);
    EXPECT_EQ(VendasCanceladas().size(), 1u);
    EXPECT_EQ(Registros().size(), 2u);
    EXPECT_EQ(Historico(9900101).size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CartaoPOSCancelado WHERE CartaoPOS_Id = 9900501"), "1");
    // Each ticket's event goes out once, from the winning session; the refused ones send none.
    EXPECT_EQ(EventosEnviados(), (std::vector<int>{9900101, 9900102}));
}

// Both tickets are vouchers, so once one session has cancelled them the other finds nothing left
// and is refused. With a ticket that is not a voucher in the on-board sale, the second call would
// end without error, as in OnBoardSaleReturnsTheSaleCashOnce.
TEST_F(CancelamentoVendaDb, TwoSessionsCancellingOneOnBoardSaleRefundOnce)
{
    ExecRaw(Venda(9900001, 1) + Bilhete{9900101, "VOUCHER"}.Sql() + Bilhete{9900102, "VOUCHER"}.Sql() +
            ItemBPe(9900001, 9900101) + ItemBPe(9900001, 9900102) +
            " INSERT INTO Embarcado.Passagem (MSGPA50_Id, Venda_Id) VALUES (9900101, 9900050), (9900102, 9900050);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9900001, 9900001, 'Dinheiro', 50);"
            " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo, Token) VALUES (9900001, 9900001, 1, 'tk')");
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(
        2, "cancela-embarcada-", [](TSMVendas& v, int) { v.CancelarVendaEmbarcada(9900050, Sessao()); });
    EXPECT_EQ(Quantas(respostas, "(sem erro)"), 1);
    EXPECT_EQ(Quantas(respostas, "Erro ao cancelar as passagens da venda: Nenhum registro disponível"), 1);
    // One row of 50.0000: neither the second session nor the second voucher adds a refund.
    EXPECT_EQ(ColumnRaw("SELECT Valor FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa), V{"50.0000"});
}
