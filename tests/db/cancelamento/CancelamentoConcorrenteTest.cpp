// Many sessions cancelling at once: one ticket (the first takes the ticket's lock, the others wait and
// find it cancelled) and distinct tickets (none waits for another's rows or deadlocks).
#include "common/uTipo/Comum.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/cancelamento/CancelamentoMundo.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cancelamentotest;

namespace {

// The second test spells this count out as 16, 32 and the id ranges ending in 116 and 216, so
// those literals must change with it. Above 100, ticket ids from 9800101 would run into voucher
// ids from 9800201.
constexpr int kSessoes = 16;

bool TodasSemErro(const std::vector<std::string>& respostas)
{
    return std::all_of(respostas.begin(), respostas.end(), [](const std::string& r) { return r == "(sem erro)"; });
}

// Protocol and key are dropped here; the tests judge the outcome by the rows written and the
// events recorded. The reason "concorrente" comes back as the last field of Registros().
void Cancelar(TSMVendas& vendas, int passagem)
{
    std::string protocolo, chave;
    vendas.ConfirmarCancelamentoDePassagem(passagem, Sessao(), protocolo, chave, "concorrente", 0, {});
}

} // namespace

TEST(CancelamentoConcorrente, SixteenSessionsCancellingOneTicketLeaveOneRecordOneNoteAndOneEvent)
{
    korvane::test::SessaoDeTeste sessao;
    ExecRaw(Mundo());
    // Must stay alive until the sessions have finished, because its destructor clears the event
    // handlers they call.
    Integracoes integracoes;
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(
        kSessoes, "cancela-um-", [](TSMVendas& v, int) { Cancelar(v, 9800001); });
    EXPECT_TRUE(TodasSemErro(respostas)) << respostas.front();
    // Ticket 9800002 is cancelled along with 9800001 through link 2; the link to the absent
    // 9800099 leaves no record.
    EXPECT_EQ(Registros(), (V{"9800001|9800001|9800001|concorrente", "9800002|9800001|9800001|concorrente"}));
    EXPECT_EQ(Notas(9800001).size(), 2u); // the ticket's and its receipt's
    EXPECT_EQ(Notas(9800002).size(), 1u);
    // These are policy ids, not tickets: 9800001 belongs to the child's voucher 9800003 and
    // 9800002 to voucher 9800005.
    EXPECT_EQ(ApolicesCanceladas(), (V{"9800001", "9800002"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id = 9800001 AND Status = 'canceled'"),
              "1");
    // Compared in sending order, the requested ticket before its child.
    EXPECT_EQ(integracoes.Enviados(), (std::vector<int>{9800001, 9800002}));
}

TEST(CancelamentoConcorrente, SixteenSessionsCancellingDistinctTicketsAllSucceed)
{
    korvane::test::SessaoDeTeste sessao;
    // Sixteen tickets, each with a receipt, a coupon use, an insurance voucher and a confirmed item.
    std::string sql = Mundo() + kColunas;
    // For i = 3 this adds ticket 9800104 and voucher 9800204; the comma is left out only before
    // the first row.
    for (int i = 0; i < kSessoes; ++i)
        sql += (i ? "," : "") + Bilhete(9800101 + i, "VIAGEM") + "," + Bilhete(9800201 + i, "VOUCHER", "27");
    sql += ";";
    for (int i = 0; i < kSessoes; ++i) {
        const std::string p = std::to_string(9800101 + i), s = std::to_string(9800201 + i);
        // All sixteen tickets use coupon 9800002 and sale 9800001, so the sessions share those
        // parents while their own rows differ. Each policy takes its voucher's id, which the count
        // of cancelled policies below relies on.
        sql += Recibo(9800101 + i, 9800101 + i, "VIAGEM") +
               " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (9800002, " + p + ");"
               " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" + p +
               ", " + s + ", 11);"
               " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id) VALUES (" + s + ", " + s + ");"
               " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (" + p + ", 9800001, " + p + ");"
               " INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao)"
               " VALUES ('VendaItemBPe', " + p + ", 'confirmed', NOW());";
    }
    ExecRaw(sql);
    Integracoes integracoes;
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(
        kSessoes, "cancela-varios-", [](TSMVendas& v, int i) { Cancelar(v, 9800101 + i); });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9800101 AND 9800116"), "16");
    // Sixteen tickets plus the sixteen vouchers reached through link 11.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE SitBilh = 'C' AND (Id BETWEEN 9800101 AND 9800116"
                        " OR Id BETWEEN 9800201 AND 9800216)"),
              "32");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9800201 AND 9800216"),
              "16");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id BETWEEN 9800101 AND 9800116"), "0");
    // Only the number is checked, since the order between sessions is not fixed. Vouchers send no
    // event, hence 16 and not 32.
    EXPECT_EQ(integracoes.Enviados().size(), 16u);
}
