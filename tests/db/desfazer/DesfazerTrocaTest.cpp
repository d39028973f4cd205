// The undo of a voucher exchange whose e-ticket failed, and of its sale, on the voucher-exchange world:
// the voucher is normal again, the new ticket is gone with its complement and discounts, and the
// journal puts back the sale's confirmation.
#include "tests/db/substituicaovoucher/VoucherMundo.h"

using namespace voucher;

namespace {

// Adds the sale journal to the base fixture's cleanup. gtest runs TearDown even after an ASSERT
// has ended a test early, so the journal rows go in that case too.
class DesfazerTroca : public VoucherDb {
protected:
    void TearDown() override
    {
        ExecRaw("DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa);
        VoucherDb::TearDown();
    }
};

} // namespace

TEST_F(DesfazerTroca, TheExchangeUndoGivesTheVoucherBack)
{
    // The state and the discount count are read before the exchange, so equality further down
    // means the undo restored them. The count covers the whole Desconto table, so rows written by
    // anything else during the test would upset it.
    const V antes = Estado();
    const std::string descontos = ScalarRaw("SELECT COUNT(*) FROM MyOrb.Desconto");
    const Troca t = Trocar(1, Impresso("BPE", 9850201));
    // ASSERT rather than EXPECT, because t.Nova is used below and means something only if the
    // exchange succeeded.
    ASSERT_EQ(t.Erro, "(sem erro)");
    rpc::Out<std::string> empresa, modelo, serie, bilhete;
    EXPECT_TRUE(vendas.DesfazerBPeTemporario("98501", "BPE", "1", "9850201", empresa, modelo, serie, bilhete));
    // The out values name the voucher that came back, not the e-ticket passed in. They carry the
    // stored padding: ten characters for the model, five for the series, and 9850101 zero-filled
    // to 0009850101.
    EXPECT_EQ(*empresa + "|" + *modelo + "|" + *serie + "|" + *bilhete, "98501|   VOUCHER|    1|0009850101");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.Desconto"), descontos);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = " + N(t.Nova)), "0");

    // Nothing left to undo.
    EXPECT_EQ(Mensagem([&] { vendas.DesfazerBPeTemporario("98501", "BPE", "1", "9850201", empresa, modelo, serie, bilhete); }),
              "Passagem informada não encontrada: 98501/BPE/1/9850201");
}

TEST_F(DesfazerTroca, AnIssuedExchangeIsNotUndone)
{
    const Troca t = Trocar(1, Impresso("BPE", 9850201));
    ASSERT_EQ(t.Erro, "(sem erro)");
    // A 44-character access key and a protocol make the e-ticket look issued, which is what the
    // undo refuses.
    ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = REPEAT('4', 44), Protocolo = '123456789012345' WHERE MSGPA50_Id = " +
            N(t.Nova));
    // Taken after the exchange and the update, so a refusal has to leave the exchange standing.
    const V antes = Estado();
    rpc::Out<std::string> empresa, modelo, serie, bilhete;
    EXPECT_EQ(Mensagem([&] { vendas.DesfazerBPeTemporario("98501", "BPE", "1", "9850201", empresa, modelo, serie, bilhete); }),
              "O BP-e referênte a este bilhete já foi emitido, consulte os detalhes da passagem e realize a impressão.");
    EXPECT_EQ(Estado(), antes);
}

TEST_F(DesfazerTroca, TheSaleUndoOfAnExchange)
{
    const Troca t = Trocar(1, Impresso("BPE", 9850201));
    ASSERT_EQ(t.Erro, "(sem erro)");
    rpc::Out<std::string> msg;
    EXPECT_TRUE(vendas.DesfazerProcessoSubstituicaoEmissaoBPe_v2(kVenda, msg));
    EXPECT_EQ(*msg, "");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = " + N(kVoucher)), "N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = " + N(t.Nova)), "0");
    // The discount items are looked up by printed ticket number, so 9850201 is written here in its
    // ten-digit form.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Bilhete = '0009850201'"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = " + N(kVenda)), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = " + N(kVoucher)), "0");
}
