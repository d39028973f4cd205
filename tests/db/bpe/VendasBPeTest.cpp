// The sales module's BPe helpers against the database: the four issue checks over the BPe-issue rules
// (the two-argument one through its own routine) and the reprint check's truth table.
#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

using korvane::test::ExecRaw;

namespace {

// SetUp rebuilds the issue rules before each test, while tickets and sale items are only cleared;
// the reprint test inserts its own in the same range of ids. The session is a member, so it is
// already open when SetUp runs.
class VendasBPe : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        // The rule table is emptied completely, as any rule left over could decide a case. Agency
        // 54601 issues in general, but not for type 17, boarding 54602 or a fare of zero; each
        // exception is more specific than the general rule and wins over it.
        ExecRaw("DELETE FROM BPeRegraEmissao; DELETE FROM VendaItemBPe WHERE Id BETWEEN 54601 AND 54699;"
                " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 54601 AND 54699;"
                " INSERT INTO BPeRegraEmissao (Seccionamento_Id, Embarque_Id, TipoBilhete_Codigo, TarifaZero, Emite) VALUES"
                "  (54601, NULL, NULL, NULL, 1), (54601, NULL, '17', NULL, 0), (54601, 54602, NULL, NULL, 0),"
                "  (54601, NULL, NULL, 1, 0)");
    }
    korvane::test::SessaoDeTeste sessao_;
};

TEST_F(VendasBPe, IssueChecks)
{
    TSMVendas vendas;
    const rtl::Currency dez(10), zero;
    // Type 01 at a fare of 10 meets only the general rule, so it issues. Type 17 meets that rule
    // and its own exception, and the exception decides.
    EXPECT_TRUE(vendas.VerificaSeEmiteBPe(54601, 0, "01", dez));
    EXPECT_FALSE(vendas.VerificaSeEmiteBPe(54601, 0, "17", dez));
    EXPECT_FALSE(vendas.VerificaSeEmiteBPe(54601, 0, "01", zero));
    EXPECT_FALSE(vendas.VerificaSeEmiteBPe(54609, 0, "01", dez)); // no rule
    EXPECT_TRUE(vendas.VerificaSeEmiteBPeEmbarqueTipoBilhete(54601, 54603, 0, "01", dez));
    EXPECT_FALSE(vendas.VerificaSeEmiteBPeEmbarqueTipoBilhete(54601, 54602, 0, "01", dez));
    // These forms pass no ticket type or fare, so the rules for type 17 and fare zero do not apply
    // and the general rule answers.
    EXPECT_TRUE(vendas.VerificaSeEmitiBPe(54601, 0));
    EXPECT_FALSE(vendas.VerificaSeEmitiBPe(54609, 0));
    EXPECT_TRUE(vendas.VerificaSeEmitiBPeEmbarque(54601, 54603, 0));
    EXPECT_FALSE(vendas.VerificaSeEmitiBPeEmbarque(54601, 54602, 0));
}

// Sale items: 54601 processed with a protocol, 54602 processed with a blank protocol and no
// contingency, 54603 not processed in contingency, 54604 not processed without contingency, 54605
// processed in contingency without protocol; 54606 a voucher with one, 54607 a voucher without.
TEST_F(VendasBPe, ReprintTruthTable)
{
    // Each Venda_Id is the sale item's id less 54000, so the sale returned tells which row was
    // found. Ticket 54605 has a NULL company and is still expected to be found for company "54".
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete) VALUES"
            " (54601, '00054', '       BPE', '    1', '0000000001'), (54602, '00054', '       BPE', '    1', '0000000002'),"
            " (54603, '00054', '       BPE', '    1', '0000000003'), (54604, '00054', '       BPE', '    1', '0000000004'),"
            " (54605, NULL, '       BPE', '    1', '0000000005'), (54606, '00054', '   VOUCHER', '    1', '0000000006'),"
            " (54607, '00054', '   VOUCHER', '    1', '0000000007');"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, DataHoraContingencia, Processado) VALUES"
            " (54601, 601, 54601, '1352', NULL, 1), (54602, 602, 54602, '  ', NULL, 1),"
            " (54603, 603, 54603, NULL, NOW(), NULL), (54604, 604, 54604, '1352', NULL, NULL),"
            " (54605, 605, 54605, NULL, NOW(), 0), (54606, 606, 54606, NULL, NULL, NULL)");
    // A protocol counts only on a processed item: ticket 1 passes, ticket 4 has one but is not
    // processed and fails, and the blank one of ticket 2 counts as none. Contingency is enough by
    // itself (3 and 5). Retransmission accepts ticket 2 and even the unknown ticket 9, and a
    // voucher passes with or without a sale item, in either letter case.
    struct Caso {
        const char *modelo, *bilhete;
        bool retransmitir, resultado;
        int venda; // -1: not set
    } casos[] = {
        {"BPE", "1", false, true, 601},     {"BPE", "2", false, false, -1},    {"BPE", "3", false, true, 603},
        {"BPE", "4", false, false, -1},     {"BPE", "5", false, true, 605},    {"BPE", "2", true, true, 602},
        {"BPE", "9", false, false, -1},     {"BPE", "9", true, true, 0},       {"voucher", "6", false, true, 606},
        {"VOUCHER", "7", false, true, 0},
    };
    TSMVendas vendas;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + " " + k.bilhete + (k.retransmitir ? " retransmitir" : ""));
        rpc::Out<std::int32_t> venda;
        // Starting from -1 separates a refusal, which leaves the value untouched, from an accepted
        // call without a sale item, which sets it to 0.
        venda = -1;
        // Company, series and number go in short while the rows hold them padded: "54", "1" and
        // "1" have to find '00054', '    1' and '0000000001'.
        EXPECT_EQ(vendas.BPe_VerificarEReimprimir("54", k.modelo, "1", k.bilhete, venda, k.retransmitir), k.resultado);
        EXPECT_EQ(*venda, k.venda);
    }
}

} // namespace
