// Electronic fee tickets: the band and ticket taken from the stock, the answers without stock, a
// ticket's second call, vouchers, and the cancellation.
#include "tests/db/embarque/EmbarqueTeste.h"

using namespace embarquetest;

namespace {

using Eletronico = EmbarqueDb;

} // namespace

TEST_F(Eletronico, TheSmallestBandThatCoversTheTripGivesItsFirstFreeTicket)
{
    struct Caso {
        const char* empresa;
        const char* agencia;
        const char* orgao;
        double km;
        std::string esperado;
    };
    // The upper limit of a band is inclusive: 100 km still fits the 100 km band, while 100.01
    // moves to 123 and 123.5 to 200. Beyond 200 no band covers the trip. The refusals come in two
    // forms: without stock the answer carries the no-credit text, while an agency that is unknown
    // or whose town has no code gives an empty error.
    const Caso casos[] = {
        {"00012", "5804", "ANTT", 80, "1|1|TX100-1|Taxa até 100 km|"},
        {"00012", "5804", "ANTT", 100, "1|1|TX100-1|Taxa até 100 km|"},
        {"00012", "5804", "ANTT", 100.01, "1|1|TX123-1|Taxa até 123 km|"},
        {"00012", "5804", "ANTT", 123.5, "1|1|TX200-1|Taxa até 200 km|"},
        {"00012", "5801", "ANTT", 0, "1|1|TX100-1|Taxa até 100 km|"}, // the agency names the town only
        {"00012", "5804", "ANTT", 200.5, "0|0|||" + kSemCredito},
        {"00012", "5804", "DER-PR", 10, "0|0|||" + kSemCredito}, // its only ticket is used
        {"00013", "5804", "ANTT", 80, "0|0|||" + kSemCredito},   // company "13" has no stock
        {"12", "5804", "ANTT", 80, "0|0|||" + kSemCredito},      // too short a code: no company
        {"00012", "5803", "ANTT", 80, "0|0|||"},                           // a town without IBGE code
        {"00012", "9999", "ANTT", 80, "0|0|||"},                           // no such agency
    };
    for (const Caso& c : casos) {
        // Each case starts from full stock; otherwise the second one would get TX100-2 instead of
        // TX100-1.
        ReiniciarMundo();
        Passagem(58103, "5804");
        const std::string& esperado = c.esperado;
        EXPECT_EQ(QR(c.empresa, c.agencia, c.orgao, c.km, 58103), esperado) << c.empresa << " " << c.agencia << " " << c.km;
        // The expected answer also decides the stored state: an issue adds one row and raises the
        // used tickets from two to three, a refusal changes neither.
        const bool emitido = esperado.rfind("1|1|", 0) == 0;
        EXPECT_EQ(Embarques().size(), emitido ? 1u : 0u) << c.km;
        EXPECT_EQ(Usados().size(), emitido ? 3u : 2u) << c.km;
    }
}

TEST_F(Eletronico, ATicketKeepsItsETicketAndTheNextTicketGetsTheNext)
{
    Passagem(58103, "5804");
    Passagem(58104, "5804");
    Passagem(58105, "5804");
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58103), "1|1|TX100-1|Taxa até 100 km|");
    // Repeating the call returns the stored e-ticket, so four calls leave three rows below.
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58103), "1|1|TX100-1|Taxa até 100 km|");
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58104), "1|1|TX100-2|Taxa até 100 km|");
    // The 100 km band is spent: the next band that covers the trip.
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58105), "1|1|TX123-1|Taxa até 123 km|");
    EXPECT_EQ(Embarques(), (V{"58103:TX100-1:Normal", "58104:TX100-2:Normal", "58105:TX123-1:Normal"}));
    EXPECT_EQ(Usados(), (V{"TX100-1", "TX100-2", "TX123-1", "TX200-2", "DER-1"}));
}

TEST_F(Eletronico, AVouchersTicketGetsTheVouchersETicket)
{
    Passagem(58105, "5804", "01", "150.00", "VOUCHER", "E");
    Passagem(58106, "5804");
    // Ties voucher 58105, as the principal, to ticket 58106.
    Vinculo(58001, 58105, 58106);
    // Links that do not count: another type, a principal that is no voucher or not issued.
    Passagem(58107, "5804", "01", "150.00", "BPe", "E");
    Passagem(58108, "5804");
    Vinculo(58002, 58107, 58108);
    Passagem(58109, "5804", "01", "150.00", "VOUCHER", "C");
    Passagem(58110, "5804");
    Vinculo(58003, 58109, 58110);
    // Same voucher, but with link type 3, which must not pass on its e-ticket.
    Vinculo(58004, 58105, 58111, 3);
    Passagem(58111, "5804");

    // Asked for 58106, yet the row is recorded under the voucher 58105, and 58106 has none in the
    // list below. The voucher's own call next therefore finds the ticket already issued.
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58106), "1|1|TX100-1|Taxa até 100 km|");
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58105), "1|1|TX100-1|Taxa até 100 km|");
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58108), "1|1|TX100-2|Taxa até 100 km|");
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58110), "1|1|TX123-1|Taxa até 123 km|");
    // Had the type 3 link counted, this would answer the voucher's TX100-1. It takes a new ticket
    // instead, and 150 km needs the 200 km band.
    EXPECT_EQ(QR("00012", "5804", "ANTT", 150, 58111), "1|1|TX200-1|Taxa até 200 km|");
    EXPECT_EQ(Embarques(), (V{"58105:TX100-1:Normal", "58108:TX100-2:Normal", "58110:TX123-1:Normal",
                              "58111:TX200-1:Normal"}));
}

TEST_F(Eletronico, CancellingRecordsOneCancelledRowAndKeepsTheFeeTicketUsed)
{
    Passagem(58103, "5804");
    Passagem(58104, "5804");
    // An assertion that stops the test, since cancelling proves nothing unless a ticket was issued
    // first.
    ASSERT_EQ(QR("00012", "5804", "ANTT", 80, 58103), "1|1|TX100-1|Taxa até 100 km|");
    EXPECT_TRUE(modulo.CancelarTaxaVirtual(58103));
    // A repeated cancellation still succeeds but adds no second cancelled row.
    EXPECT_TRUE(modulo.CancelarTaxaVirtual(58103));
    EXPECT_TRUE(modulo.CancelarTaxaVirtual(58104)); // nothing issued: nothing recorded
    EXPECT_EQ(Embarques(), (V{"58103:TX100-1:Normal", "58103:TX100-1:Cancelado"}));
    // The cancelled row carries the fee and fee ticket ids, so it can be traced to the ticket it
    // cancels.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(id_taxa, '/', id_bilhete) FROM embarque WHERE status = 'Cancelado'", "Embarque_Eletronico"),
              "1/1");
    EXPECT_EQ(ScalarRaw("SELECT usado FROM bilhete WHERE numero = 'TX100-1'", "Embarque_Eletronico"), "1");
    // The cancelled fee ticket is not issued again.
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58104), "1|1|TX100-2|Taxa até 100 km|");
}

TEST_F(Eletronico, AFailedCancellationSaysWhy)
{
    Passagem(58103, "5804");
    ASSERT_EQ(QR("00012", "5804", "ANTT", 80, 58103), "1|1|TX100-1|Taxa até 100 km|");
    // Set up after the issue above, so the trigger refuses only the row that the cancellation
    // tries to insert. The leading drop clears one left by an interrupted run.
    ExecRaw("DROP TRIGGER IF EXISTS EmbarqueTesteRecusa;"
            " CREATE TRIGGER EmbarqueTesteRecusa BEFORE INSERT ON embarque FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo teste'",
            "Embarque_Eletronico");
    const std::string erro = ErrorMessage([&] { modulo.CancelarTaxaVirtual(58103); });
    // Dropped before the checks, so a failed one cannot leave the table refusing inserts for later
    // tests.
    ExecRaw("DROP TRIGGER IF EXISTS EmbarqueTesteRecusa", "Embarque_Eletronico");
    // The prefix and the database's text are checked separately, leaving whatever the driver puts
    // between them free.
    EXPECT_EQ(erro.rfind("Problemas ao cancelar taxa virtual: ", 0), 0u) << erro;
    EXPECT_NE(erro.find("recusado pelo teste"), std::string::npos) << erro;
    EXPECT_EQ(Embarques(), V{"58103:TX100-1:Normal"});
}

TEST_F(Eletronico, AnIssueThatFailsEveryAttemptAnswersNotOkAndLeavesTheStockAsItWas)
{
    Passagem(58103, "5804");
    // Here the trigger comes before any issue, so recording the e-ticket is what fails.
    ExecRaw("DROP TRIGGER IF EXISTS EmbarqueTesteRecusa;"
            " CREATE TRIGGER EmbarqueTesteRecusa BEFORE INSERT ON embarque FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo teste'",
            "Embarque_Eletronico");
    const std::string r = QR("00012", "5804", "ANTT", 80, 58103);
    ExecRaw("DROP TRIGGER IF EXISTS EmbarqueTesteRecusa", "Embarque_Eletronico");
    EXPECT_EQ(r, "0|0|||");
    // Only the two tickets used from the start: the failed issue left no fee ticket marked as
    // used.
    EXPECT_EQ(Usados(), (V{"TX200-2", "DER-1"}));
    // With the trigger gone, the same ticket gets the first number of its band, so the failure
    // skipped none.
    EXPECT_EQ(QR("00012", "5804", "ANTT", 80, 58103), "1|1|TX100-1|Taxa até 100 km|");
}
