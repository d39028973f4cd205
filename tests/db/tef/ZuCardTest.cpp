// The card-operator postings of a sale: the refund of a sale and of the sale it replaced
// (TSMPagamento.DevolucaoVendaZuCard), and the sale module's posting, balance and cancellation.
#include "tests/db/tef/TefFixture.h"

#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rpc/Out.h"

using namespace teftest;

namespace {

// Checks which rows the card-operator code leaves in VendaTransacaoCartao. A test writes payments,
// tickets and earlier postings with plain SQL, calls TSMPagamento or TSMVendas, then reads the
// postings back as text and compares them in posting order. The refund works out its own amount
// from what the sale already holds, so the rows written before the call decide the result. Most
// tests use fixed ids from 81001 up, and the same number can be both a sale and a credential.
void Dinheiro(int venda, const std::string& valor)
{
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (" + std::to_string(venda) + ", 'Dinheiro', " +
            valor + ")");
}

// Sale 81002 sold BPe ticket 81102, which replaced ticket 81101 of sale 81001.
void Substituicao(const std::string& modelo = "BPE ")
{
    // The link names the old ticket as principal and the new one as linked. Only the new ticket's
    // model varies. The default carries a trailing blank while a later test passes "BPE" without
    // it, and both must count as a BPe ticket.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Modelo) VALUES (81101, 'BPE'), (81102, '" + modelo + "');"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (81001, 81101), (81002, 81102);"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (81101, 81102, 3)");
}

class ZuCard : public TefDb {
protected:
    // The postings of the sale as "Tipo|credential|value".
    static V Da(int venda)
    {
        // CONCAT_WS drops NULL fields, so a posting without a credential would show two parts
        // instead of three. Ordering by Id keeps the postings in the order they were written.
        return ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, Valor) FROM VendaTransacaoCartao"
                         " WHERE Venda_Id = " + std::to_string(venda) + " ORDER BY Id");
    }
};

// The refund is the sale's cash, or the sum of its "Venda" postings when it has no cash, less the
// refunds already posted with the same credential. With cash 30 and an earlier refund of 40 that
// gives -10; the next call computes 30 - (40 - 10) = 0.
TEST_F(ZuCard, RefundOfASalePostsItsCashOrItsPostingsLessWhatWasRefunded)
{
    struct Caso {
        const char* nome;
        std::function<void()> montar;
        // A repeated call still writes a row, of value zero, as long as the sale has a "Venda"
        // posting.
        V depoisDaPrimeira, depoisDaSegunda;
    };
    const std::vector<Caso> casos = {
        {"cash 100 and a posting of 100",
         [] { Dinheiro(81001, "100"); Lancamento("Venda", 81003, 81001, "100"); },
         {"Venda|81003|100.0000", "Devolução|81003|100.0000"},
         {"Venda|81003|100.0000", "Devolução|81003|100.0000", "Devolução|81003|0.0000"}},
        {"postings of 60 and 40 without cash",
         [] { Lancamento("Venda", 81003, 81001, "60"); Lancamento("Venda", 81003, 81001, "40"); },
         {"Venda|81003|60.0000", "Venda|81003|40.0000", "Devolução|81003|100.0000"},
         {"Venda|81003|60.0000", "Venda|81003|40.0000", "Devolução|81003|100.0000", "Devolução|81003|0.0000"}},
        {"cash below what was posted gives a negative refund",
         [] { Dinheiro(81001, "30"); Lancamento("Venda", 81003, 81001, "50"); Lancamento("Devolução", 81003, 81001, "40"); },
         {"Venda|81003|50.0000", "Devolução|81003|40.0000", "Devolução|81003|-10.0000"},
         {"Venda|81003|50.0000", "Devolução|81003|40.0000", "Devolução|81003|-10.0000", "Devolução|81003|0.0000"}},
        {"a refund with another credential is not subtracted",
         [] { Dinheiro(81001, "100"); Lancamento("Venda", 81003, 81001, "100"); Lancamento("Devolução", 81002, 81001, "100"); },
         {"Venda|81003|100.0000", "Devolução|81002|100.0000", "Devolução|81003|100.0000"},
         {"Venda|81003|100.0000", "Devolução|81002|100.0000", "Devolução|81003|100.0000", "Devolução|81003|0.0000"}},
        {"no sale posting: nothing, cash or not",
         [] { Dinheiro(81001, "100"); Lancamento("Cancelamento", 81003, 81001, "100"); },
         {"Cancelamento|81003|100.0000"},
         {"Cancelamento|81003|100.0000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without a reset the postings of the previous case would count as earlier refunds of sale
        // 81001.
        ReiniciarMundo();
        c.montar();
        // The amount passed in has no effect: 999 here and zero below both give the figure
        // computed from the sale's rows. The call also returns true when it posts nothing.
        EXPECT_TRUE(pagamento.DevolucaoVendaZuCard(81001, rtl::Currency(999)));
        EXPECT_EQ(Da(81001), c.depoisDaPrimeira);
        EXPECT_TRUE(pagamento.DevolucaoVendaZuCard(81001, rtl::Currency()));
        EXPECT_EQ(Da(81001), c.depoisDaSegunda);
    }
}

TEST_F(ZuCard, ABpeSaleThatReplacedACashSaleRefundsTheReplacedSaleOnce)
{
    Substituicao();
    Dinheiro(81001, "80");
    Lancamento("Venda", 81002, 81001, "80");
    // The two sales carry different credentials, so the expected rows show which one each refund
    // took.
    Lancamento("Venda", 81005, 81002, "50");
    ASSERT_TRUE(pagamento.DevolucaoVendaZuCard(81002, rtl::Currency()));
    EXPECT_EQ(Da(81002), (V{"Venda|81005|50.0000", "Devolução|81005|50.0000"}));
    // The replaced sale's own postings name the credential.
    EXPECT_EQ(Da(81001), (V{"Venda|81002|80.0000", "Devolução|81002|80.0000"}));
    // On a repeated call the new sale gets its zero row, but the replaced sale, already refunded,
    // gets no further row.
    ASSERT_TRUE(pagamento.DevolucaoVendaZuCard(81002, rtl::Currency()));
    EXPECT_EQ(Da(81002), (V{"Venda|81005|50.0000", "Devolução|81005|50.0000", "Devolução|81005|0.0000"}));
    EXPECT_EQ(Da(81001), (V{"Venda|81002|80.0000", "Devolução|81002|80.0000"}));
}

TEST_F(ZuCard, TheReplacedSaleIsLeftAloneUnlessItsTicketIsBpeAndItWasPaidInCash)
{
    struct Caso {
        const char* nome;
        std::string modelo;
        bool dinheiro;
        bool vendaPropria; // the new sale has a "Venda" posting
        // The postings expected on the replaced sale 81001, which starts without one. The refund
        // of 80 can therefore come only from its cash, and its credential 81005 only from the new
        // sale.
        V substituida;
    };
    const std::vector<Caso> casos = {
        {"BPe, cash, without own postings: the new sale's credential", "BPE", true, true, {"Devolução|81005|80.0000"}},
        {"not a BPe ticket", "NORMAL", true, true, {}},
        {"no cash on the replaced sale", "BPE", false, true, {}},
        {"the new sale has no sale posting", "BPE", true, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        Substituicao(c.modelo);
        if (c.dinheiro) Dinheiro(81001, "80");
        if (c.vendaPropria) Lancamento("Venda", 81005, 81002, "50");
        ASSERT_TRUE(pagamento.DevolucaoVendaZuCard(81002, rtl::Currency()));
        EXPECT_EQ(Da(81001), c.substituida);
    }
}

TEST_F(ZuCard, AFailingRefundWritesNothingAndSaysSo)
{
    Dinheiro(81001, "100");
    Lancamento("Venda", 81003, 81001, "100");
    Substituicao();
    Dinheiro(81002, "10");
    Lancamento("Venda", 81003, 81002, "10");
    // Created after the setup rows, because the trigger would also refuse the "Venda" posting of
    // sale 81001 written above. Refusing that sale alone lets the new sale's own refund through,
    // so the test can see it undone.
    ExecRaw("DROP TRIGGER IF EXISTS TefTesteRecusa;"
            " CREATE TRIGGER TefTesteRecusa BEFORE INSERT ON VendaTransacaoCartao FOR EACH ROW"
            " BEGIN IF NEW.Venda_Id = 81001 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF; END");
    const std::string m = Mensagem([&] { pagamento.DevolucaoVendaZuCard(81002, rtl::Currency()); });
    // A trigger stays in the database after the session ends and would keep refusing postings of
    // sale 81001.
    ExecRaw("DROP TRIGGER TefTesteRecusa");
    EXPECT_EQ(m.rfind("Erro ao gerar devolução taluro: ", 0), 0u) << m;
    EXPECT_NE(m.find("recusado"), std::string::npos) << m;
    // The new sale's own refund went with the failed one of the replaced sale.
    EXPECT_EQ(Da(81002), V{"Venda|81003|10.0000"});
}

TEST_F(ZuCard, TheSalePostingNeedsAnAmountAndTheAgencysCredentialWithAToken)
{
    TSMVendas vendas;
    // The postings are written inside this transaction level and confirmed before they are read
    // back.
    db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
    // A zero amount writes no row, whatever the other arguments say.
    vendas.ZucardVendaTransacaoCartao("Venda", 81001, 81001, 0, 0, rtl::Currency(), "nada");
    vendas.ZucardVendaTransacaoCartao("Venda", 81001, 81001, 0, 0, rtl::Currency(25.5L), "");
    // The first id is the agency, the second the sale. Ids of zero are stored as absent, and a
    // negative amount is accepted as it is.
    vendas.ZucardVendaTransacaoCartao("Devolução", 81001, 0, 81090, 81091, rtl::Currency(-3),
                                      "Lançamento automático - Ajuste de venda embarcada");
    // Agency 81002 yields no credential here, yet the posting is still written without one. The
    // empty type is stored as absent too.
    vendas.ZucardVendaTransacaoCartao("", 81002, 81003, 0, 0, rtl::Currency(1), "");
    nivel.Confirmar();
    EXPECT_EQ(Lancamentos(), (V{"Venda|81003|81001|-|-|25.5000|-|data",
                                "Devolução|81003|-|81090|81091|-3.0000|Lançamento automático - Ajuste de venda embarcada|data",
                                "-|-|81003|-|-|1.0000|-|data"}));
}

TEST_F(ZuCard, TheCancellationPostingTakesTheAgencysFirstCredential)
{
    TSMVendas vendas;
    // Zero writes nothing here either. Agency 81001 gives credential 81001, where the sale posting
    // above picked 81003 for the same agency.
    vendas.CancelamentoCartaoZuCARD(81001, 81001, 0, rtl::Currency());
    vendas.CancelamentoCartaoZuCARD(81001, 81001, 0, rtl::Currency(40));
    vendas.CancelamentoCartaoZuCARD(81002, 0, 81095, rtl::Currency(12.34L));
    EXPECT_EQ(Lancamentos(), (V{"Cancelamento|81001|81001|-|-|40.0000|-|data",
                                "Cancelamento|81004|-|81095|-|12.3400|-|data"}));
}

TEST_F(ZuCard, TheBalanceOfASaleIsItsSalesLessItsRefunds)
{
    Lancamento("Venda", 81003, 81001, "100");
    Lancamento("Devolução", 81003, 81001, "30");
    // Neither added nor subtracted: the balance is 100 - 30 = 70 despite this cancellation of 100.
    Lancamento("Cancelamento", 81003, 81001, "100");
    Lancamento("Devolução", 81003, 81002, "30");
    TSMVendas vendas;
    rpc::Out<rtl::Currency> valor;
    EXPECT_TRUE(vendas.VendaCartaoZuCARD(81001, valor));
    EXPECT_EQ(*valor, rtl::Currency(70));
    rpc::Out<rtl::Currency> intocado;
    // A value set beforehand shows that the call leaves the output alone when it returns false,
    // both for a sale with only a refund and for one with no posting.
    intocado = rtl::Currency(5);
    EXPECT_FALSE(vendas.VendaCartaoZuCARD(81002, intocado));
    EXPECT_EQ(*intocado, rtl::Currency(5));
    EXPECT_FALSE(vendas.VendaCartaoZuCARD(81003, intocado));
}

} // namespace
