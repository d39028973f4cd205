// The alternative boarding, the requisitioned fare, the re-marking receipt, the requisition link, and
// the emitted test of a BPe sale item.
#include "tests/db/satelites/SatelitesFixture.h"

#include "common/uTipo/Horario.h"
#include "common/uTipo/Comum.h"
#include "host/uVendaItemBPe.h"
#include "platform/db/NivelTransacao.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>

#include <memory>

using namespace satelites;
using korvane::test::ColumnRaw;
using korvane::test::Mensagem;

TEST_F(Satelites, TheAlternativeBoardingIsOneRowPerTicketWithTheAgencysCodeAndId)
{
    // The agency code is stored as given and its id looked up: "4301" gives 43001, while "9999"
    // has no agency in the fixture and leaves a null id without failing the call.
    EXPECT_TRUE(vendas.InformarEmbarqueAlternativo(43001, "4302"));
    EXPECT_TRUE(vendas.InformarEmbarqueAlternativo(43002, "9999"));
    // A second call for ticket 43001 replaces the code of its first row, so "4302" becomes "4301"
    // and the ticket stays first in Id order, before 43002.
    EXPECT_TRUE(vendas.InformarEmbarqueAlternativo(43001, "4301"));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Embarque_Codigo, IFNULL(Seccionamento_Id, 'NULL'))"
                        " FROM MyOrb.MSGPA50EmbarqueAlternativo ORDER BY Id"),
              (std::vector<std::string>{"43001|4301|43001", "43002|9999|NULL"}));
    // Twenty digits do not fit the column. Ticket 43001 has a row by now, so the failure comes
    // from the update and the message says "atualizar"; 43009 below has none and fails in the
    // insert, with "gravar".
    const std::string msg = Mensagem([&] { vendas.InformarEmbarqueAlternativo(43001, std::string(20, '9')); });
    // A search that may match only at position 0 is a starts-with check; what the database adds
    // after the column name is left out of the comparison.
    EXPECT_EQ(msg.rfind("Erro ao atualizar Embarque Auxiliar: Data too long for column 'Embarque_Codigo'", 0), 0u) << msg;
    const std::string novo = Mensagem([&] { vendas.InformarEmbarqueAlternativo(43009, std::string(20, '9')); });
    EXPECT_EQ(novo.rfind("Erro ao gravar Embarque Auxiliar: Data too long for column 'Embarque_Codigo'", 0), 0u) << novo;
}

TEST_F(Satelites, ManySessionsWritingOneTicketsBoardingOrComponentLeaveOneRowEach)
{
    constexpr int n = 16;
    // The 16 sessions write the same ticket, even ones with "4302" and odd ones with "4301". Which
    // code ends up stored depends on timing, so the test counts rows and does not look at the
    // code.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "embarque", [](TSMVendas& v, int i) {
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        v.InformarEmbarqueAlternativo(43001, i % 2 ? "4301" : "4302");
        v.GravarMSGPA50Componente(43001, rtl::Currency(i + 1), "Desconto à vista", 5);
        // Sessions 3, 7, 11 and 15 leave the block without confirming, so others also meet a
        // writer whose row may not stay; the remaining 12 confirm.
        if (i % 4 != 3) venda.Confirmar();
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), std::string("(sem erro)")), n);
    // Both tables are counted whole, with no filter on the ticket, which works because the fixture
    // empties them before the test.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50EmbarqueAlternativo), '|',"
                        " (SELECT COUNT(*) FROM MSGPA50Componente))"),
              "1|1");
}

TEST_F(Satelites, TheRequisitionedFareOverwritesTheAmountsAndLetsAFailureThrough)
{
    // The columns are read in the order of the call's arguments, and the amounts passed all
    // differ, so two swapped columns would show.
    const auto valores = [] {
        return ScalarRaw("SELECT CONCAT_WS('|', Tarifa, Seguro, TaxaEmb, Balsa, Pedagio) FROM MyOrb.MSGPA50 WHERE Id = 43001");
    };
    // Amounts are kept to four decimals: 55.12346 is rounded to 55.1235 and 0.1 reads back as
    // 0.1000.
    EXPECT_TRUE(vendas.GravarTarifaRequisitada(43001, 55.12346, 1.5, 2.25, 0.1, 3));
    EXPECT_EQ(valores(), "55.1235|1.5000|2.2500|0.1000|3.0000");
    // No such ticket: nothing changes, still True.
    EXPECT_TRUE(vendas.GravarTarifaRequisitada(49999, 1, 1, 1, 1, 1));
    // An amount the column cannot hold is an error, not True; the row stays as it was.
    const std::string msg = Mensagem([&] { vendas.GravarTarifaRequisitada(43001, 1e14, 0, 0, 0, 0); });
    // The text starts with the database's own message. Unlike the boarding and the receipt, this
    // method puts no "Erro ao" in front.
    EXPECT_EQ(msg.rfind("Out of range value for column 'Tarifa'", 0), 0u) << msg;
    EXPECT_EQ(valores(), "55.1235|1.5000|2.2500|0.1000|3.0000");
}

TEST_F(Satelites, TheReMarkingReceiptIsChargedUnlessTheAgencyCodeOccursInTheSetting)
{
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('SeccNaoCobraRemarcacaoPass', '0012;0040')");
    // One call and the row it must leave. PassReimpressa is 0 when the agency code occurs anywhere
    // in the setting's text and 1 when it does not; person 0 is stored as null.
    struct Caso {
        const char* agencia;
        std::int32_t pessoa;
        const char* linha; // Venda_Id|Msgpa50_Id|Pessoa_Id|Valor|PassReimpressa
    } casos[] = {
        {"0040", 7, "43001|43001|7|12.5000|0"},
        {"0041", 0, "43001|43001|NULL|12.5000|1"},
        {"001", 0, "43001|43001|NULL|12.5000|0"}, // a substring of 0012
        {"", 0, "43001|43001|NULL|12.5000|1"},    // an empty code is never found
        {"0012;0040", 0, "43001|43001|NULL|12.5000|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agencia);
        // The raw value counts ten-thousandths, so 125000 is 12.5. The returned id finds the
        // receipt just written, which keeps the cases apart although they share sale and ticket.
        const std::int32_t id = vendas.GravarVendaRemarcacao(c.agencia, 43001, 43001, c.pessoa, rtl::Currency::FromRaw(125000));
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Venda_Id, Msgpa50_Id, IFNULL(Pessoa_Id, 'NULL'), Valor, PassReimpressa)"
                            " FROM VendaRemarcacao WHERE Id = " + std::to_string(id)),
                  c.linha);
    }
    // A failure rolls the receipt back and says so; the caller's own transaction goes on.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    {
        // The outer level belongs to the caller. The failed receipt inside it must undo no more
        // than its own work, or the next receipt could not be confirmed here.
        db::NivelTransacao chamador(conexao);
        const std::string msg =
            Mensagem([&] { vendas.GravarVendaRemarcacao("0040", 43001, 43001, 0, rtl::Currency(100000000000000LL)); });
        EXPECT_EQ(msg.rfind("Erro ao gravar o recibo da remarcação: Out of range value for column 'Valor'", 0), 0u) << msg;
        vendas.GravarVendaRemarcacao("0041", 43002, 43002, 0, 1);
        chamador.Confirmar();
    }
    // Five receipts from the cases plus the one for 43002 make 6; the failed one adds none. The
    // sum counts the rows for which the comparison is true.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', SUM(Venda_Id = 43002)) FROM VendaRemarcacao"), "6|1");
}

TEST_F(Satelites, TheRequisitionLinkTakesTheContractsRequisitionAndItinerary)
{
    auto contrato = std::make_shared<TContrato>();
    contrato->Requisicao_Id = 17;
    contrato->Itinerario_Id = 23;
    const auto sessao = std::make_shared<TSessao>();
    vendas.GravarAlpRequisicao(contrato, sessao, "4301");
    // Itinerary 0 is stored as 0, not as null, unlike person 0 in the re-marking receipt; the
    // second expected row shows it.
    contrato->Itinerario_Id = 0;
    vendas.GravarAlpRequisicao(contrato, sessao, "4302");
    // The third argument is converted to an integer and becomes AlpPassagem_Id, so "43x" fails and
    // leaves no third row.
    const std::string msg = Mensagem([&] { vendas.GravarAlpRequisicao(contrato, sessao, "43x"); });
    EXPECT_NE(msg.find("'43x' is not a valid integer value"), std::string::npos) << msg;
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', AlpPassagem_Id, Requisicao_Id, IFNULL(RequisitadaItinerario_Id, 'NULL'))"
                        " FROM AlpRequisicao ORDER BY Id"),
              (std::vector<std::string>{"4301|17|23", "4302|17|0"}));
}

// K: a 44-character access key, P: a 15-character protocol; rows 7 and 8 carry a 40-character key
// and a 14-character protocol.
TEST_F(Satelites, ASaleItemIsEmittedWithAKeyAndAProtocolOrAContingencyTime)
{
    const std::string k = "'" + std::string(44, '3') + "'", p = "'" + std::string(15, '1') + "'";
    // The rows combine key, protocol and contingency time. The literals in k and p already carry
    // their quotes, so they stand beside NULL in the list without more quoting.
    ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraContingencia) VALUES"
            " (1, 1, 1, NULL, NULL, NULL), (2, 1, 2, " + k + ", NULL, NULL), (3, 1, 3, " + k + ", " + p + ", NULL),"
            " (4, 1, 4, " + k + ", NULL, NOW()), (5, 1, 5, NULL, " + p + ", NOW()), (6, 1, 6, " + k + ", " + p + ", NOW()),"
            " (7, 1, 7, '" + std::string(40, '3') + "', " + p + ", NULL), (8, 1, 8, " + k + ", '" + std::string(14, '1') +
            "', NULL)");
    // The two functions return SQL conditions for the given table alias. Each must give 0, not
    // null, on empty columns, since CONCAT with a null argument is null. Row 4 is emitted through
    // key and time without a protocol, while row 5 has a time but no key: contingency, yet not
    // emitted.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(B.Id, ':', " + host::CondicaoBPeEmitido("B") + ", ':', " +
                        host::CondicaoBPeContingencia("B") + ") FROM VendaItemBPe B ORDER BY B.Id"),
              (std::vector<std::string>{"1:0:0", "2:0:0", "3:1:0", "4:1:1", "5:0:1", "6:1:1", "7:0:0", "8:0:0"}));
}
