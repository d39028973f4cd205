// Coupon cancellations: the sale item's cancelled counters, the tickets that become "C" with their
// exact history lines, the cancellation record, which main tickets follow (and which link kinds each
// cancellation follows), the refusals, a rollback when the record writer fails, and many sessions
// cancelling one coupon writing one history line.
#include "tests/db/pafecf/CupomFixture.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/FalhaDeTeste.h"

#include "host/uSMContainer.h"

#include <algorithm>
#include <functional>

namespace {

using namespace cupomteste;

class CupomCancelamento : public CupomTeste {};

using V = std::vector<std::string>;

// Compared as a whole, so blanks and line breaks count, and there is no break at the end. The
// counters are padded here (000130, 0050), while the same numbers are stored unpadded in the sale
// item.
const std::string kLinhaA = "Operação.....: CANCELAMENTO CUPOM FISCAL\r\nData e hora..: DH ( Servidor ) \r\n"
                            "Seccionamento: 98701 - RODOVIÁRIA CUPOM\r\nUsuário......: S987 - MARIA\r\n"
                            "COO cancelado: 000130\r\nCCF cancelado: 0050";

// CONCAT_WS skips NULL arguments, so each one is spelled out as 'NULL' to keep three positions:
// "130|50|NULL" would otherwise shrink to "130|50".
std::string Cancelados(int item)
{
    return Sql("SELECT CONCAT_WS('|', IFNULL(COOCancelado, 'NULL'), IFNULL(CCFCancelado, 'NULL'),"
               " IFNULL(ValorCancelado, 'NULL')) FROM VendaItemECF WHERE Id = " + std::to_string(item));
}

// GROUP_CONCAT over no rows yields NULL, which the outer IFNULL turns into an empty text, so "no
// record" can be compared like any other result. The ordering keeps several records in a fixed
// sequence.
std::string Registros()
{
    return Sql("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', MSGPA50_Id, Usuario_Id, Agencia_Id, Obs) ORDER BY MSGPA50_Id),"
               " '') FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9870100 AND 9870199");
}

TEST_F(CupomCancelamento, PrinterCancellationCancelsTheTicketAndItsMainTicket)
{
    ASSERT_TRUE(modulo.InserirCancelamento(Cancelamento(), Sessao(), "Cupom cancelado na impressora"));
    // The sale item of coupon 000123. This cancellation also stores the amount, read back with
    // four decimals; the one by coupon number leaves it NULL.
    EXPECT_EQ(Cancelados(9870201), "130|50|87.6500");
    EXPECT_EQ(Situacoes(), "9870101:C 9870102:C 9870103:N 9870104:N 9870105:C");
    EXPECT_EQ(Historico(9870101), V{kLinhaA});
    EXPECT_EQ(Historico(9870102), V{kLinhaA});
    // Two tickets are cancelled but only the coupon's own gets a record; the main ticket 9870102
    // gets a history line alone.
    EXPECT_EQ(Registros(), "9870101|9870061|9870021|Cupom cancelado na impressora");

    // Again: the ticket is no longer normal, so no second line and no second record.
    ASSERT_TRUE(modulo.InserirCancelamento(Cancelamento(), Sessao(), "outra vez"));
    // The repeated call still answers true. The two lines counted are the ticket's and the main
    // ticket's, both from the first call.
    EXPECT_EQ(Historicos(), "2");
    EXPECT_EQ(Registros(), "9870101|9870061|9870021|Cupom cancelado na impressora");
}

TEST_F(CupomCancelamento, PrinterCancellationWithoutPrinterOrCouponWritesNothing)
{
    // Each case spoils one of the three search values and keeps the other two right, so each
    // condition is shown to refuse by itself.
    struct Caso {
        const char* nome;
        const char* serial;
        std::int32_t pdv;
        const char* coo;
    } casos[] = {
        {"unknown serial", "EC987000999", 1, "000123"},
        {"the printer at another point of sale", "EC987000001", 2, "000123"},
        {"no sale item of the coupon", "EC987000001", 1, "000999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = Cancelamento(c.coo);
        d->SetNumeroFabricacaoECF(c.serial);
        d->SetPDV(c.pdv);
        EXPECT_EQ(Mensagem([&] { modulo.InserirCancelamento(d, Sessao(), "x"); }),
                  "Erro ao cancelar cupom fiscal: Dados ECF e passagem não encontrada!");
    }
    // Checked after the loop, so a write by any of the three cases would show here.
    EXPECT_EQ(Situacoes(), "9870101:N 9870102:S 9870103:N 9870104:N 9870105:C");
    EXPECT_EQ(Historicos(), "0");
    EXPECT_EQ(Cancelados(9870201), "NULL|NULL|NULL");
}

TEST_F(CupomCancelamento, AFailingCancellationRecordTakesTheWholeCancellationBack)
{
    // The failure hits the insert of the cancellation record. The unchanged tickets, history and
    // counters below show that they belong to the same transaction as that record.
    FalhaDeTeste falha("PassagemCancelamento", Operacao::Insert);
    falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
    EXPECT_EQ(Mensagem([&] { modulo.InserirCancelamento(Cancelamento(), Sessao(), "x"); }),
              "Erro ao cancelar cupom fiscal: " + falha.Texto());
    EXPECT_EQ(Situacoes(), "9870101:N 9870102:S 9870103:N 9870104:N 9870105:C");
    EXPECT_EQ(Historicos(), "0");
    EXPECT_EQ(Cancelados(9870201), "NULL|NULL|NULL");
    EXPECT_EQ(Registros(), "");

    // The same call now succeeds, which shows that the failed attempt left the ticket normal and
    // open to cancellation.
    falha.Desarmar();
    ASSERT_TRUE(modulo.InserirCancelamento(Cancelamento(), Sessao(), "x"));
    EXPECT_EQ(Situacoes(), "9870101:C 9870102:C 9870103:N 9870104:N 9870105:C");
}

TEST_F(CupomCancelamento, TicketCancellationGivesTheIdentityAndMarksTheMainTicket)
{
    rpc::Out<std::string> empresa, modelo, serie, bilhete;
    ASSERT_TRUE(modulo.CancelarBilheteECF(9870101, empresa, modelo, serie, bilhete));
    // Model and series come back with their leading blanks, ten and five characters wide, so a
    // caller comparing them must not expect trimmed text.
    EXPECT_EQ(*empresa + "|" + *modelo + "|" + *serie + "|" + *bilhete, "00987| ECF987011|    1|0000000101");
    EXPECT_EQ(Situacoes(), "9870101:C 9870102:C 9870103:N 9870104:N 9870105:C");
    // Unlike the other two cancellations, this one writes no line for the ticket itself. The main
    // ticket's line names it by Id.
    EXPECT_EQ(Historico(9870101), V{});
    EXPECT_EQ(Historico(9870102), V{"Operação.....: Cancelamento de passagem vinculada ECF\r\n"
                                    "Data e hora..: DH ( Servidor ) \r\nPassagem Id  : 9870101\r\n"});

    // A ticket no longer normal: false, empty values, nothing written.
    for (int id : {9870101, 9870105, 9870199}) {
        SCOPED_TRACE(id);
        // The company is filled with "x" and the other three still hold the first call's values,
        // so the empty result shows that a refusal clears all four.
        empresa = std::string("x");
        EXPECT_FALSE(modulo.CancelarBilheteECF(id, empresa, modelo, serie, bilhete));
        EXPECT_EQ(*empresa + *modelo + *serie + *bilhete, "");
    }
    EXPECT_EQ(Historicos(), "1");
}

TEST_F(CupomCancelamento, CouponCancellationByNumber)
{
    ASSERT_TRUE(modulo.CancelarBilheteECFCOO("000123", "130", "50", "EC987000001", 1, Sessao()));
    // No amount is passed to this call, hence the NULL in third place.
    EXPECT_EQ(Cancelados(9870201), "130|50|NULL");
    EXPECT_EQ(Situacoes(), "9870101:C 9870102:C 9870103:N 9870104:N 9870105:C");
    // Both history lines carry this block; the main ticket's adds the Id of the ticket that caused
    // it. The counters appear as they were passed, without padding.
    const std::string operador = "Seccionamento: 98701 - RODOVIÁRIA CUPOM\r\nUsuário......: S987 - MARIA\r\n"
                                 "COO Cancelado: 130\r\nCCF Cancelado: 50\r\n";
    EXPECT_EQ(Historico(9870101),
              V{"Operação.....: Cancelamento de passagem ECF\r\nData e hora..: DH ( Servidor ) \r\n" + operador});
    EXPECT_EQ(Historico(9870102), V{"Operação.....: Cancelamento de passagem vinculada ECF\r\n"
                                    "Data e hora..: DH ( Servidor ) \r\n" + operador + "Passagem Id  : 9870101\r\n"});

    // A coupon whose ticket is cancelled already: its counters are stored, false, no history.
    EXPECT_FALSE(modulo.CancelarBilheteECFCOO("125", "131", "51", "EC987000001", 1, Sessao()));
    // The answer tells whether a ticket was cancelled, not whether anything was written: here it
    // is false and the counters are stored all the same.
    EXPECT_EQ(Cancelados(9870205), "131|51|NULL");
    EXPECT_EQ(Historicos(), "2");

    // A coupon without a sale item: false and nothing written; an unknown printer raises.
    EXPECT_FALSE(modulo.CancelarBilheteECFCOO("999", "132", "52", "EC987000001", 1, Sessao()));
    // Point of sale 7 does not match the printer. The message comes without the "Erro ao cancelar
    // cupom fiscal: " that InserirCancelamento puts before it.
    EXPECT_EQ(Mensagem([&] { modulo.CancelarBilheteECFCOO("124", "133", "53", "EC987000001", 7, Sessao()); }),
              "Dados ECF e passagem não encontrada!");
    EXPECT_EQ(Cancelados(9870203), "NULL|NULL|NULL");
    EXPECT_EQ(Historicos(), "2");
}

TEST_F(CupomCancelamento, ALinkOfTypeFiveIsFollowedByTwoCancellationsOnly)
{
    // Ticket 9870103 hangs on 9870104 by a link of type 5.
    struct Caso {
        const char* nome;
        std::function<bool(TSMPAFECF&)> cancelar;
        const char* situacoes;
    } casos[] = {
        {"by ticket",
         [](TSMPAFECF& m) {
             rpc::Out<std::string> e, mo, s, b;
             return m.CancelarBilheteECF(9870103, e, mo, s, b);
         },
         "9870101:N 9870102:S 9870103:C 9870104:C 9870105:C"},
        {"by the printer's data",
         [](TSMPAFECF& m) { return m.InserirCancelamento(Cancelamento("124"), Sessao(), "x"); },
         "9870101:N 9870102:S 9870103:C 9870104:C 9870105:C"},
        {"by coupon number",
         [](TSMPAFECF& m) { return m.CancelarBilheteECFCOO("124", "130", "50", "EC987000001", 1, Sessao()); },
         "9870101:N 9870102:S 9870103:C 9870104:N 9870105:C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from freshly prepared tickets; otherwise the second would find 9870103
        // already cancelled by the first.
        Preparar();
        EXPECT_TRUE(c.cancelar(modulo));
        EXPECT_EQ(Situacoes(), c.situacoes);
    }
}

TEST_F(CupomCancelamento, EightSessionsCancellingOneCouponWriteOneHistoryLine)
{
    struct Caso {
        const char* nome;
        std::function<bool(TSMPAFECF&)> cancelar;
        // How many of the eight calls answer true. By the printer's data all do, since a repeat on
        // a cancelled ticket also succeeds; in the other two only the session that finds the
        // ticket still normal does.
        long verdadeiros;
    } casos[] = {
        {"by the printer's data", [](TSMPAFECF& m) { return m.InserirCancelamento(Cancelamento(), Sessao(), "x"); }, 8},
        {"by coupon number",
         [](TSMPAFECF& m) { return m.CancelarBilheteECFCOO("123", "130", "50", "EC987000001", 1, Sessao()); }, 1},
        {"by ticket",
         [](TSMPAFECF& m) {
             rpc::Out<std::string> e, mo, s, b;
             return m.CancelarBilheteECF(9870101, e, mo, s, b);
         },
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Preparar();
        // Integers, not bool: the sessions write their own elements at the same time, and a vector
        // of bool packs several into one byte, which would make those writes a data race.
        std::vector<int> resultados(8);
        const auto respostas = AoMesmoTempo<TSMPAFECF>(8, "pafecf_cancelamento", [&](TSMPAFECF& m, int i) {
            resultados[static_cast<std::size_t>(i)] = c.cancelar(m) ? 1 : 0;
        });
        // The sessions that come too late must end without an exception, so a lock error in one of
        // them fails the test even if the final rows are right.
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 8);
        EXPECT_EQ(std::count(resultados.begin(), resultados.end(), 1), c.verdadeiros);
        EXPECT_EQ(Situacoes(), "9870101:C 9870102:C 9870103:N 9870104:N 9870105:C");
        // The ticket by ticket gets none of its own; the main ticket one in every case.
        EXPECT_EQ(Historico(9870101).size(), std::string(c.nome) == "by ticket" ? 0u : 1u);
        EXPECT_EQ(Historico(9870102).size(), 1u);
    }
}

} // namespace
