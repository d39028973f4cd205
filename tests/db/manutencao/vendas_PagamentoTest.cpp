// The payment corrections: the plans of a sale, the removal of a plan with its card refund (cash, a card
// value no posting has, a posting already refunded, a failed deletion, two removals at once), the card
// authorisation codes and the tickets of the sale that a code names.
#include "tests/db/manutencao/vendas_Mundo.h"

#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/AoMesmoTempo.h"

using namespace manutencaovendas;

namespace {

// Sale 9940001 paid 50.00 in cash (plan link 9940201) and 30.00 + 20.00 by card (9940202, 9940203), the
// card posted twice: 30.00 and 25.00 on terminal 9940011. Plan link 9940204 has lost its plan.
const std::string kPlanos =
    "INSERT INTO Planopagto (Id, Descricao) VALUES (9940001, 'Dinheiro'), (9940002, 'Cartão de crédito');"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (9940201, 9940001, 50), (9940202, 9940002, 30),"
    "  (9940203, 9940002, 20);"
    " INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (9940201, 9940001, 9940201),"
    "  (9940202, 9940001, 9940202), (9940203, 9940001, 9940203), (9940204, 9940001, 9949999);"
    " INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES"
    "  ('Venda', 9940011, 9940001, 30), ('Venda', 9940011, 9940001, 25)";

// The card postings of sale 9940001, "type|terminal|ALP|value|has a time", in order.
V Postagens()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, IFNULL(ALP_Id, '-'), Valor,"
                     " DataHoraRegistro IS NOT NULL) FROM VendaTransacaoCartao WHERE Venda_Id = 9940001 ORDER BY Id");
}

V PlanosRestantes()
{
    return ColumnRaw("SELECT Id FROM VendaPlanoAcerto WHERE Venda_Id = 9940001 ORDER BY Id");
}

const std::string kAuditoriaPlano = "ZGV XE|Manutenção suporte|Excluindo forma de pagamento Nº do plano de acerto|"
                                    "Venda Plano Acerto Id : ";

class Pagamentos : public ManutencaoVendasDb {
protected:
    void SetUp() override
    {
        ManutencaoVendasDb::SetUp();
        ExecRaw(kPlanos);
    }
    void TearDown() override
    {
        ExecRaw("DROP TRIGGER IF EXISTS ManutencaoVendasTesteExclusao");
        ManutencaoVendasDb::TearDown();
    }
};

} // namespace

// The packet keeps a plan link whose plan is gone.
TEST_F(Pagamentos, PlansOfTheSale)
{
    EXPECT_EQ(Linhas(suporte.CarregarFormasDePagamentoDaVenda(kPendente)),
              (V{"9940201|9940201|Dinheiro|50", "9940202|9940202|Cartão de crédito|30",
                 "9940203|9940203|Cartão de crédito|20", "9940204|9949999||"}));
}

// Cash: the link goes, no card row; the card plan of 30.00: one refund of the posting of that value; the
// card plan of 20.00, a value no posting has: no refund; a link that does not exist: false, no row.
TEST_F(Pagamentos, RemovingPlansRefundsOnlyTheMatchingCardPosting)
{
    EXPECT_TRUE(suporte.ExcluirFormaDePagamentoDaVenda(9940201, kSuporte));
    EXPECT_EQ(Postagens(), (V{"Venda|9940011|-|30.0000|0", "Venda|9940011|-|25.0000|0"}));
    EXPECT_TRUE(suporte.ExcluirFormaDePagamentoDaVenda(9940202, kSuporte));
    EXPECT_TRUE(suporte.ExcluirFormaDePagamentoDaVenda(9940203, kSuporte));
    EXPECT_TRUE(suporte.ExcluirFormaDePagamentoDaVenda(9940204, kSuporte));
    EXPECT_FALSE(suporte.ExcluirFormaDePagamentoDaVenda(9940202, kSuporte));
    EXPECT_EQ(Postagens(), (V{"Venda|9940011|-|30.0000|0", "Venda|9940011|-|25.0000|0", "Devolucao|9940011|-|30.0000|1"}));
    EXPECT_TRUE(PlanosRestantes().empty());
    EXPECT_EQ(Auditoria(), (V{kAuditoriaPlano + "9940201|0|9940001", kAuditoriaPlano + "9940202|0|9940001",
                              kAuditoriaPlano + "9940203|0|9940001", kAuditoriaPlano + "9940204|0|9940001"}));
}

// A posting already refunded (either spelling) is not refunded again; a second posting of the value is.
TEST_F(Pagamentos, APostingAlreadyRefundedIsNotRefundedAgain)
{
    ExecRaw("INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES"
            " ('Devolução', 9940011, 9940001, 30);"
            " INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (9940205, 9940001, 9940202)");
    EXPECT_TRUE(suporte.ExcluirFormaDePagamentoDaVenda(9940202, kSuporte));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id = 9940001 AND Tipo <> 'Venda'"), "1");
    ExecRaw("INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES"
            " ('Venda', 9940011, 9940001, 30)");
    EXPECT_TRUE(suporte.ExcluirFormaDePagamentoDaVenda(9940205, kSuporte));
    EXPECT_EQ(ColumnRaw("SELECT Tipo FROM VendaTransacaoCartao WHERE Venda_Id = 9940001 AND Tipo <> 'Venda' ORDER BY Id"),
              (V{"Devolução", "Devolucao"}));
}

// A deletion that fails answers false and leaves neither the refund nor the link's removal; the
// attempt has its row. A refused audit row undoes a removal.
TEST_F(Pagamentos, FailedDeletionLeavesNoRefund)
{
    ExecRaw("CREATE TRIGGER ManutencaoVendasTesteExclusao BEFORE DELETE ON VendaPlanoAcerto FOR EACH ROW BEGIN"
            " IF OLD.Id = 9940202 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'exclusão recusada'; END IF; END");
    EXPECT_FALSE(suporte.ExcluirFormaDePagamentoDaVenda(9940202, kSuporte));
    EXPECT_EQ(Postagens().size(), 2u);
    EXPECT_EQ(PlanosRestantes().size(), 4u);
    EXPECT_EQ(Auditoria(), (V{kAuditoriaPlano + "9940202|0|9940001"}));

    FalharAuditoria();
    EXPECT_EQ(Mensagem([&] { suporte.ExcluirFormaDePagamentoDaVenda(9940201, kSuporte); }), "auditoria recusada");
    EXPECT_EQ(PlanosRestantes().size(), 4u);
}

// The other corrections leave what the sale was paid with as it was: its plans, card postings and
// payments.
TEST_F(Pagamentos, OtherCorrectionsLeaveTheSaleBalanced)
{
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9940001, 'Dinheiro', 50),"
            " (9940001, 'Cartão de crédito', 50);"
            " INSERT INTO AcertoTEF (Id, CodigoAutorizacao, DataRegistro, Venda_Id) VALUES (9940321, 'B994', '2027-03-01', 9940001)");
    const auto pago = [] {
        return ColumnRaw("SELECT CONCAT_WS('|', 'P', Id, PlanoAcerto_Id) FROM VendaPlanoAcerto WHERE Venda_Id = 9940001"
                         " UNION ALL SELECT CONCAT_WS('|', 'C', Id, Tipo, Valor) FROM VendaTransacaoCartao WHERE Venda_Id = 9940001"
                         " UNION ALL SELECT CONCAT_WS('|', 'V', Id, Tipo, Valor) FROM VendaPagamento WHERE Venda_Id = 9940001");
    };
    const V antes = pago();
    rpc::Out<std::string> msg;
    // A sale with card postings keeps its state too.
    EXPECT_NE(Mensagem([&] { suporte.ConfirmarVendaPendente(kPendente, kSuporte); }).find("ZuCar"), std::string::npos);
    EXPECT_NE(Mensagem([&] { suporte.VoltarVendaPendente(kPendente, kSuporte); }).find("ZuCar"), std::string::npos);
    EXPECT_TRUE(suporte.AlterarCodigoAutorizacaoTEF("B994", "B995", kSuporte, msg));
    suporte.CarregarFormasDePagamentoDaVenda(kPendente);
    suporte.ConsultarPassagensPorCodigoAutorizacaoTEF("B995", rtl::StrToDate("01/01/2027"), kSuporte);
    EXPECT_EQ(pago(), antes);
}

// Many sessions removing one card plan at once: one removal, one refund.
TEST_F(Pagamentos, ManySessionsRemovingOnePlanRefundOnce)
{
    constexpr int n = 8;
    std::atomic<int> verdadeiros{0};
    const auto respostas = korvane::test::AoMesmoTempo<TSMManutencaoSuporte>(
        n, "manutencao-vendas-plano-", [&](TSMManutencaoSuporte& m, int) {
            korvane::test::SessaoLogada logado(kSuporte);
            if (m.ExcluirFormaDePagamentoDaVenda(9940202, kSuporte)) ++verdadeiros;
        });
    for (const std::string& r : respostas) EXPECT_EQ(r, kSemErro);
    EXPECT_EQ(verdadeiros.load(), 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id = 9940001 AND Tipo = 'Devolucao'"), "1");
    EXPECT_EQ(Auditoria().size(), 1u);
}

// Every settlement row of the old code changes, with one audit row; an unknown code answers false with
// its message and no row.
TEST_F(ManutencaoVendasDb, AuthorisationCodeChangesEverySettlementOfIt)
{
    ExecRaw("INSERT INTO AcertoTEF (Id, CodigoAutorizacao, DataRegistro, Venda_Id) VALUES"
            " (9940301, 'AUT994', '2027-03-01', 9940001), (9940302, 'AUT994', '2027-03-02', 9940002),"
            " (9940303, 'OUTRO994', '2027-03-02', 9940002)");
    rpc::Out<std::string> msg;
    EXPECT_TRUE(suporte.AlterarCodigoAutorizacaoTEF("AUT994", "NOVO994", kSuporte, msg));
    EXPECT_EQ(msg.Value, "");
    EXPECT_EQ(ColumnRaw("SELECT CodigoAutorizacao FROM AcertoTEF WHERE Id" + kFaixa + " ORDER BY Id"),
              (V{"NOVO994", "NOVO994", "OUTRO994"}));
    EXPECT_FALSE(suporte.AlterarCodigoAutorizacaoTEF("AUT994", "X", kSuporte, msg));
    EXPECT_EQ(msg.Value, "Não foi encontrado nenhum acerto tef com este código informado!");
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Alteração código de autorização TEF|Código anterior: AUT994"
                              " alterado para: NOVO994 Acertos TEF: 2|0|9940001"}));
}

// The sale the code names (the first on or after the date with a sale): a sale with a plain item and a
// BPe item lists through the item routine, a sale with BPe items only through the BPe one; no sale or
// no items: no packet.
TEST_F(ManutencaoVendasDb, TicketsOfTheSaleOfAnAuthorisationCode)
{
    ExecRaw("INSERT INTO AcertoTEF (Id, CodigoAutorizacao, DataRegistro, Venda_Id) VALUES"
            " (9940311, 'C994', '2027-02-01', 9940001), (9940312, 'C994', '2027-03-05', 0),"
            " (9940313, 'C994', '2027-03-05', 9940002), (9940314, 'D994', '2027-03-05', 9940003),"
            " (9940315, 'E994', '2027-03-05', 9940001);"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9940311, 9940002, 9940101),"
            "  (9940312, 9940001, 9940102);"
            " INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id) VALUES (9940311, 9940001, 9940103)");
    const rtl::TDateTime data = rtl::StrToDate("05/03/2027");
    const V bpe = Linhas(suporte.ConsultarPassagensPorCodigoAutorizacaoTEF("C994", data, kSuporte));
    ASSERT_EQ(bpe.size(), 1u);
    EXPECT_EQ(bpe[0].substr(0, 7), "9940101");
    // The item routine's rows start with the item kind: both items of the sale.
    const rtl::Variant itens = suporte.ConsultarPassagensPorCodigoAutorizacaoTEF("E994", data, kSuporte);
    ASSERT_FALSE(itens.IsEmptyOrNull());
    const V linhas = Linhas(itens);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].substr(0, 30), "VendaItemBPe|9940001|9940102|9");
    EXPECT_EQ(linhas[1].substr(0, 27), "VendaItem|9940001|9940103|9");
    EXPECT_TRUE(suporte.ConsultarPassagensPorCodigoAutorizacaoTEF("D994", data, kSuporte).IsEmptyOrNull()); // no items
    EXPECT_TRUE(suporte.ConsultarPassagensPorCodigoAutorizacaoTEF("C994", rtl::StrToDate("06/03/2027"), kSuporte).IsEmptyOrNull());
}
