// Confirmations at once: stored refunds and packet-driven ones in many sessions draw distinct,
// consecutive numbers; one stored refund confirmed by two sessions is confirmed and booked out once.
#include "tests/db/devolucaopreparada/PreparadaFixture.h"

#include "modules/devolucao/PacoteDevolucao.h"
#include "platform/data/CampoPacote.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <set>

using namespace devprep;
using korvane::test::AoMesmoTempo;

namespace {

// The eligibility packet of one ticket as the packet-driven confirmation reads it.
rtl::Variant PacoteV4(int passagem)
{
    data::TClientDataSet cds;
    // The field definitions go in before CreateDataSet, which builds the empty dataset from them;
    // only then is there a row to append and fill.
    data::DefinirCampos(cds.FieldDefs(), devolucao::kCamposPacoteDevolucao);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("Passagem_Id").SetAsInteger(passagem);
    cds.FieldByName("Passagem_Empresa").SetAsString("00969");
    // Company and model are written as the ticket table keeps them: five digits with leading
    // zeros, and ten characters with leading blanks.
    cds.FieldByName("Passagem_Modelo").SetAsString("       ECF");
    cds.FieldByName("TipoBilhete_Codigo").SetAsString("01");
    cds.FieldByName("DataVenda").SetAsDateTime(rtl::EncodeDateTime(2025, 1, 5, 10, 0, 0, 0));
    cds.FieldByName("Tarifa").SetAsCurrency(rtl::Currency(100));
    cds.FieldByName("DevolverViaAgencia").SetAsCurrency(rtl::Currency(100));
    cds.Post();
    return rtl::Variant(cds.Data());
}

// Makes a new request for each call, so sessions running side by side share no request object.
std::shared_ptr<TDevolucaoPassagemV2> PedidoV4()
{
    auto p = std::make_shared<TDevolucaoPassagemV2>();
    p->AgenciaEmitente_Id = kAgencia;
    p->DevolucaoPassagemTipo_Id = 9690001;
    p->Situacao = "Devolução";
    return p;
}

} // namespace

TEST_F(PreparadaDb, StoredAndPacketConfirmationsAtOnceDrawDistinctNumbers)
{
    // Even tickets (no BPe events): 9690002..9690010 in stored refunds, 9690012..9690020 by packet.
    std::vector<int> armazenadas;
    // Five refunds, prepared one after another before any session starts. The sessions then only
    // read the vector, so it needs no lock.
    for (int p = 9690002; p <= 9690010; p += 2) armazenadas.push_back(Preparar({p}));
    const int n = 10;
    const auto respostas = AoMesmoTempo<TSMDevolucao>(n, "devprep", [&](TSMDevolucao& d, int i) {
        // Even sessions take a stored refund, odd ones a packet: session 8 confirms armazenadas[4]
        // (ticket 9690010), session 9 ticket 9690012 + 2 * 4 = 9690020. No ticket is used twice,
        // so a refusal can only come from the sessions disturbing each other.
        if (i % 2 == 0) {
            rpc::Out<bool> prazo;
            d.ConfirmarDevolucaoPassagem(armazenadas[static_cast<std::size_t>(i / 2)], Sessao(), false, prazo);
        } else {
            d.ConfirmarDevolucaoPassagemV4(PacoteV4(9690012 + 2 * (i / 2)), rtl::Variant(), Sessao(), PedidoV4(), nullptr);
        }
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    const V numeros = ColumnRaw("SELECT Numero FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9690001"
                                " AND Confirmada = 1 ORDER BY Numero");
    ASSERT_EQ(numeros.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(std::set<std::string>(numeros.begin(), numeros.end()).size(), static_cast<std::size_t>(n));
    // Ten distinct numbers whose ends lie nine apart leave no gap, as in 41 to 50. This relies on
    // the distinctness checked just above.
    EXPECT_EQ(std::stoi(numeros.back()) - std::stoi(numeros.front()), n - 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '00969' AND SitBilh = 'D'"), std::to_string(n));
}

TEST_F(PreparadaDb, OneStoredRefundConfirmedByTwoSessionsIsConfirmedOnce)
{
    // The cash-out is booked on an open cash session, so one must exist before either session
    // confirms.
    ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'HabilitarFechamentoDeTurno';"
            " INSERT INTO MovimentoFinanceiro (Seccionamento_Id, Usuario_Id) VALUES (9690001, 9690001)");
    // One round could pass by lucky timing, so the race is run three times, each on two tickets
    // not used before: 9690002 and 9690004, then 9690006 and 9690008, then 9690010 and 9690012.
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        const int id = Preparar({9690002 + 4 * rodada, 9690004 + 4 * rodada});
        const auto respostas = AoMesmoTempo<TSMDevolucao>(2, "devprep", [&](TSMDevolucao& d, int) {
            rpc::Out<bool> prazo;
            d.ConfirmarDevolucaoPassagem(id, Sessao(), false, prazo);
        });
        // Exactly one session may win, whichever it is. The test stops here otherwise, because the
        // next line takes the other answer as the refusal.
        ASSERT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1) << respostas[0] << " / " << respostas[1];
        const std::string& recusa = respostas[0] == "(sem erro)" ? respostas[1] : respostas[0];
        EXPECT_EQ(recusa, kPrefixo + "Esta devolução já foi confirmada.");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiroItem WHERE DocumentoFinanceiro_Id = 3"
                            " AND DocumentoFinanceiro_Documento_Id = " + std::to_string(id)),
                  "1");
        // The rows of earlier rounds stay, so the count grows by two tickets a round: 2, 4, 6. A
        // losing session that wrote its own would push it higher.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00969'"), std::to_string(2 * (rodada + 1)));
    }
}
