// The legacy ticket record's writer as one table of its rules (insert and update), its failures, a
// caller that rolls back, the one record per identity under many sessions at once, and the two
// history notes of a substitution.
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <regex>
#include <string>

using namespace korvane::test;

namespace {

// Model and series appear here without their stored padding. The text must end in the ten-digit
// number, because the concurrency test cuts off the last ten characters to put in its own.
const char* const kRepetida = "Erro na classe: EMySQLNativeException\r\nErro: Passagem já gravada: empresa 00001, "
                              "modelo VOUCHER, série A, bilhete 0000000042";

// Bilhete supplies one valid ticket, Gravar runs it through the writer and Linha reads the stored
// row back as text. A test changes just the fields it is about.
class Passagem : public ::testing::Test {
protected:
    // Both tables are emptied whole, since the tests count all their rows. The table of cases also
    // calls this between its cases.
    void SetUp() override { ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63"); }

    // A seated outbound ticket of line 1001 for 2027-03-01 08:00, sold 2027-02-20 14:05.
    static TMSGPA50 Bilhete()
    {
        TMSGPA50 m;
        m.Codigo = "00001";
        m.Empresa = "00002";
        m.Modelo = "VOUCHER";
        m.Serie = "A";
        m.Bilhete = "0000000042";
        m.CodLin = m.Linha = "1001";
        m.Sentido = "1";
        m.Venda = m.Hora = rtl::EncodeDateTime(2027, 2, 20, 14, 5, 0, 0);
        m.Saida = m.Viagem = m.HorInic = m.HorPart = rtl::EncodeDateTime(2027, 3, 1, 8, 0, 0, 0);
        m.Poltrona = "07";
        // FromRaw counts ten-thousandths, so 101250 is 10.125, exactly half a cent. That is where
        // rounding to the even cent shows: 10.125 gives 10.12, 10.135 gives 10.14 and 10.145 gives
        // 10.14 again. The amounts below use the fourth decimal to show that they are not cut to
        // cents.
        m.Tarifa = rtl::Currency::FromRaw(101250);  // 10.125
        m.Seguro = rtl::Currency::FromRaw(12345);   // 1.2345
        m.TaxaEmb = rtl::Currency::FromRaw(25);     // 0.0025
        m.Balsa = rtl::Currency::FromRaw(10001);    // 1.0001
        m.Pedagio = rtl::Currency::FromRaw(33335);  // 3.3335
        m.ExcBag = rtl::Currency::FromRaw(5);       // 0.0005
        m.TipoBilh = "01";
        m.SitBilh = "N";
        return m;
    }

    // The writer reports the row through id, which starts at -1 so that an unset result cannot
    // pass for a real one. A caller passes its own note when it wants to see what the writer fills
    // in; otherwise a local one serves.
    static std::int32_t Gravar(TSMVendas& v, TMSGPA50& m, THistoricoPassagem* h = nullptr)
    {
        THistoricoPassagem nota;
        nota.Operacao = "Venda";
        nota.Texto = "nota";
        std::int32_t id = -1;
        v.GravarMSGP50(m, h ? *h : nota, id, KorvaneServidor->ConexaoMysqlGravacao());
        return id;
    }

    static std::string Linha(std::int32_t id)
    {
        // CONCAT_WS leaves out NULL arguments, which would shift the columns after them, so the
        // nullable ones are written as 'NULL'. This also keeps NULL apart from an empty text,
        // which shows as nothing between two bars. The last value counts the notes that share the
        // ticket's company, model, series and number.
        return ScalarRaw(
            "SELECT CONCAT_WS('|', Modelo, Serie, IFNULL(Empresa, 'NULL'), IFNULL(Venda, 'NULL'), IFNULL(Hora, 'NULL'),"
            " IFNULL(Linha, 'NULL'), IFNULL(Poltrona, 'NULL'), IFNULL(HorInic, 'NULL'), IFNULL(HorPart, 'NULL'), Tarifa,"
            " Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, IFNULL(Agencia, 'NULL'), IFNULL(TipVenda, 'NULL'),"
            " IFNULL(OperConf, 'NULL'), IFNULL(OpDigit, 'NULL'), IFNULL(DataDigit, 'NULL'),"
            " (SELECT COUNT(*) FROM MyOrb.MSATA63 N WHERE N.cCodigo = P.Codigo AND N.cMod = P.Modelo"
            "   AND N.cSerie = P.Serie AND N.cBilhet = P.Bilhete)) FROM MyOrb.MSGPA50 P WHERE Id = " +
            std::to_string(id));
    }

    // Members are destroyed in reverse order, so the module goes before the session it works in.
    SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

// Each case starts from the same ticket, applies its change and compares the complete row, so a
// rule that touches another column is noticed as well.
TEST_F(Passagem, TheWriterFollowsTheRulesOfEachBranch)
{
    // Columns: Modelo|Serie|Empresa|Venda|Hora|Linha|Poltrona|HorInic|HorPart|Tarifa|Seguro|TaxaEmb|
    // Balsa|Pedagio|ExcBag|Agencia|TipVenda|OperConf|OpDigit|DataDigit|notes
    struct Caso {
        const char* nome;
        bool atualizar; // update the row the base ticket was inserted as
        // A plain function pointer is enough because none of the adjustments captures anything.
        void (*ajuste)(TMSGPA50&);
        const char* linha;
    } casos[] = {
        {"a seated ticket: model and series padded, the fare to the even cent, the rest at four decimals", false,
         [](TMSGPA50&) {},
         "   VOUCHER|    A|00002|2027-02-20 14:05:00|14:05:00|1001|07|08:00:00|08:00:00|10.1200|1.2345|0.0025|1.0001|"
         "3.3335|0.0005|NULL|1|NULL|NULL|NULL|0"},
        {"open date: no seat, line or times", false, [](TMSGPA50& m) { m.Poltrona = "00"; },
         "   VOUCHER|    A|00002|2027-02-20 14:05:00|14:05:00|NULL|NULL|NULL|NULL|10.1200|1.2345|0.0025|1.0001|3.3335|"
         "0.0005|NULL|1|NULL|NULL|NULL|0"},
        {"no sale date: the zero date and no time; a model of eleven cut at ten", false,
         [](TMSGPA50& m) {
             // Only Venda is cleared; Hora keeps 14:05 in the object and is still stored as NULL.
             // An insert derives the time from the presence of a sale date.
             m.Venda = rtl::TDateTime{};
             m.Modelo = "ABCDEFGHIJK";
             m.Tarifa = rtl::Currency::FromRaw(101350); // 10.135 -> 10.14
             m.Empresa.clear();
         },
         "ABCDEFGHIJ|    A|NULL|1899-12-30 00:00:00|NULL|1001|07|08:00:00|08:00:00|10.1400|1.2345|0.0025|1.0001|3.3335|"
         "0.0005|NULL|1|NULL|NULL|NULL|0"},
        {"confirmed by an operator: a note", false,
         [](TMSGPA50& m) {
             // OpConfir is what calls for the note here. The given TipVenda of 2 also replaces the
             // 1 that an insert stores when the field is empty.
             m.OpConfir = "1234";
             m.Agencia = "0008";
             m.TipVenda = "2";
             m.Tarifa = rtl::Currency::FromRaw(101450); // 10.145 -> 10.14
         },
         "   VOUCHER|    A|00002|2027-02-20 14:05:00|14:05:00|1001|07|08:00:00|08:00:00|10.1400|1.2345|0.0025|1.0001|"
         "3.3335|0.0005|0008|2|1234|NULL|NULL|1"},
        {"a change of holder alone: a note", false, [](TMSGPA50& m) { m.TrocaTitularidade_Usuario = "77"; },
         "   VOUCHER|    A|00002|2027-02-20 14:05:00|14:05:00|1001|07|08:00:00|08:00:00|10.1200|1.2345|0.0025|1.0001|"
         "3.3335|0.0005|NULL|1|NULL|NULL|NULL|1"},
        {"an update of an open-date ticket with a departure: times kept, empty texts as given, always a note", true,
         [](TMSGPA50& m) {
             // Seat "00" still removes seat and line, but an update with a departure keeps both
             // times, which an insert drops. The emptied TipVenda stays empty instead of becoming
             // 1. With OpDigit filled, a missing DataDigit is stored as the zero date; without
             // OpDigit, as in the next case, both are NULL.
             m.Poltrona = "00";
             m.TipVenda.clear();
             m.OpDigit = "9";
             m.DataDigit = rtl::TDateTime{};
         },
         "   VOUCHER|    A|00002|2027-02-20 14:05:00|14:05:00|NULL|NULL|08:00:00|08:00:00|10.1200|1.2345|0.0025|"
         "1.0001|3.3335|0.0005||||9|1899-12-30 00:00:00|1"},
        {"an update without departure or sale date", true,
         [](TMSGPA50& m) {
             // Without a departure both times become NULL, though the object still holds them. A
             // missing sale date becomes NULL here, not the zero date of an insert, and Hora keeps
             // its 14:05.
             m.Saida = m.Venda = rtl::TDateTime{};
             m.Linha.clear();
         },
         "   VOUCHER|    A|00002|NULL|14:05:00|NULL|07|NULL|NULL|10.1200|1.2345|0.0025|1.0001|3.3335|0.0005||||NULL|"
         "NULL|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse number 0000000042, so the next insert would be refused as a repeated
        // ticket if the previous row were still there.
        SetUp();
        TMSGPA50 m = Bilhete();
        // A filled Id is what makes the second call an update. The base ticket is inserted before
        // the adjustment and has no confirming operator, so it writes no note, and the 1 expected
        // for updates comes from the update itself.
        if (c.atualizar) m.Id = Gravar(vendas, m);
        c.ajuste(m);
        const std::int32_t id = Gravar(vendas, m);
        if (c.atualizar) {
            EXPECT_EQ(id, m.Id);
        }
        EXPECT_EQ(Linha(id), c.linha);
    }
}

TEST_F(Passagem, TheOpenDateRuleEmptiesTheCallersObjectAndTheNoteGetsTheRow)
{
    TMSGPA50 m = Bilhete();
    m.Poltrona = "00";
    m.OpConfir = "1234";
    THistoricoPassagem h;
    h.Operacao = "Venda";
    const std::int32_t id = Gravar(vendas, m, &h);
    // The writer changes the object it is given. A caller that still needs the seat or line of an
    // open-date ticket must copy them before the call.
    EXPECT_EQ(m.Poltrona + "|" + m.Linha, "|");
    EXPECT_EQ(h.Passagem_Id, id);
}

TEST_F(Passagem, AFailingStatementAndARolledBackCallerLeaveNothing)
{
    TMSGPA50 longo = Bilhete();
    // Four characters do not fit TipoBilh, and the server refuses them instead of cutting them.
    // The message must carry the exception class and the server's own text.
    longo.TipoBilh = "0123";
    const std::string msg = Mensagem([&] { Gravar(vendas, longo); });
    EXPECT_EQ(msg.rfind("Erro na classe: EMySQLNativeException\r\nErro: Data too long for column 'TipoBilh'", 0), 0u)
        << msg;

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    {
        // An outer level makes the writer's transaction part of the caller's, so nothing is final
        // until the caller confirms.
        db::NivelTransacao chamador(c);
        TMSGPA50 m = Bilhete();
        m.OpConfir = "1234";
        Gravar(vendas, m);
        // The raw read does not see the open transaction, so 0 here means that the writer did not
        // commit by itself.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "0"); // not committed yet
    }
    // Two counts side by side, tickets and then notes; the note has to go with its ticket.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50), (SELECT COUNT(*) FROM MyOrb.MSATA63))"), "00");
}

TEST_F(Passagem, ASecondRecordOfOneIdentityIsRefusedByItsStoredForm)
{
    TMSGPA50 m = Bilhete();
    const std::int32_t id = Gravar(vendas, m);
    TMSGPA50 outra = Bilhete();
    // Padding to ten places turns " VOUCHER" and "VOUCHER" into the same text, so comparing the
    // values as given would miss the repetition.
    outra.Modelo = " VOUCHER"; // the same stored form
    outra.Serie = "   A";
    outra.OpConfir = "1234";
    EXPECT_EQ(Mensagem([&] { Gravar(vendas, outra); }), kRepetida);
    // An update onto another ticket's identity is refused alike.
    TMSGPA50 segunda = Bilhete();
    segunda.Bilhete = "0000000043";
    segunda.Id = Gravar(vendas, segunda);
    // The row is already stored as 43; only the object takes number 42, so the next call is an
    // update that would move it onto the first ticket.
    segunda.Bilhete = "0000000042";
    EXPECT_EQ(Mensagem([&] { Gravar(vendas, segunda); }), kRepetida);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Bilhete ORDER BY Id) FROM MyOrb.MSGPA50"), "0000000042,0000000043");
    EXPECT_EQ(ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Bilhete = '0000000042'"), std::to_string(id));
    // Another series, model or company is another ticket.
    TMSGPA50 serie = Bilhete();
    // The number stays 0000000042: the series alone makes it a different ticket.
    serie.Serie = "B";
    EXPECT_GT(Gravar(vendas, serie), 0);
}

TEST_F(Passagem, ManySessionsConfirmingOneTicketAtOnceWriteOneRecordAndTheOthersRollBack)
{
    // A number never stored before, as a new ticket's is: the index still holds the deleted records of
    // earlier runs for a while, and inserts racing on a deleted key meet one more kind of deadlock.
    static int rodada = 0;
    // The sum lies between 1000000000 and 1999999999, so the number always has ten digits, which
    // the cut in the next statement relies on. The clock separates runs, and rodada separates
    // rounds within one process.
    const std::string numero =
        std::to_string(1000000000 + static_cast<long>(std::time(nullptr) % 10000000) * 100 + rodada++ % 100);
    const std::string repetida = std::string(kRepetida).substr(0, std::string(kRepetida).size() - 10) + numero;
    constexpr int n = 12;
    // Each session opens its own level around the writer. When Gravar throws, Confirmar is not
    // reached and the level rolls back on the way out. The operator code makes every session a
    // candidate for a note, so a loser that left one behind would be counted.
    const auto respostas = AoMesmoTempo<TSMVendas>(n, "identidade", [&](TSMVendas& v, int i) {
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        TMSGPA50 m = Bilhete();
        m.Bilhete = numero;
        m.OpConfir = std::to_string(1000 + i);
        Gravar(v, m);
        venda.Confirmar();
    });
    std::string todas;
    for (const auto& r : respostas)
        todas += "\n  " + r;
    // Exactly one success and eleven refusals with the same text: a deadlock or a bare
    // duplicate-key error from the server would fit neither count. The joined replies are printed
    // to show which one came instead.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), std::string("(sem erro)")), 1) << todas;
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), repetida), n - 1) << todas;
    // One record, with the note of the session that wrote it.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50), '|', (SELECT COUNT(*) FROM MyOrb.MSATA63),"
                        " '|', (SELECT cOrdem FROM MyOrb.MSATA63))"),
              "1|1|01");
}

TEST_F(Passagem, ASubstitutionWritesOneNoteOnEachTicketNamingTheOther)
{
    TMSGPA50 antiga = Bilhete();
    const std::int32_t a = Gravar(vendas, antiga);
    TMSGPA50 nova = Bilhete();
    nova.Modelo = "BPE";
    nova.Serie = "001";
    nova.Bilhete = "0000000777";
    const std::int32_t n = Gravar(vendas, nova);
    // The order of the ids decides the labels: the first is the ticket replaced, the second the
    // one that replaces it.
    vendas.GravarHistoricoSubstituicaoPassagem(a, n, "Substituição", "0008", "Manaus", "123", "Ana");
    const auto nota = [](const char* bilhete) {
        std::string t = ScalarRaw(std::string("SELECT CONCAT(cOrdem, '#', mOp) FROM MyOrb.MSATA63 WHERE cBilhet = '") +
                                  bilhete + "'");
        // Date and time come from the clock, so they are masked before comparing. The pattern
        // stops at the carriage return and leaves the following lines intact.
        return std::regex_replace(t, std::regex("Data e hora\\.\\.: [^\\r]* \\( Servidor \\) "), "Data e hora..: *");
    };
    const std::string comum = "Operação.....: Substituição\r\nData e hora..: *\r\nSeccionamento: 0008 - Manaus\r\n"
                              "Usuário......: 123 - Ana\r\nDados da passagem: Substituição";
    // The label tells the role of the ticket that carries the note, while the identity below it is
    // the other ticket's. The old VOUCHER 42 is marked Antiga and names BPE 777.
    EXPECT_EQ(nota("0000000042"), "01#" + comum +
                                      " ( Antiga ) \r\n  Empresa....: 00001\r\n  Modelo.....: BPE\r\n"
                                      "  Série......: 001\r\n  Número.....: 0000000777");
    EXPECT_EQ(nota("0000000777"), "01#" + comum +
                                      " ( Nova ) \r\n  Empresa....: 00001\r\n  Modelo.....: VOUCHER\r\n"
                                      "  Série......: A\r\n  Número.....: 0000000042");

    // A ticket without a row: no note for it, an empty identity in the other's.
    vendas.GravarHistoricoSubstituicaoPassagem(a, 999999, "Substituição", "0008", "Manaus", "123", "Ana");
    // Two notes from the first call and one from this one, on the ticket that exists. It is the
    // second for that ticket, hence cOrdem 02: the numbering runs per ticket, as both first notes
    // had 01.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63"), "3");
    EXPECT_NE(ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cOrdem = '02'").find("  Empresa....: \r\n  Modelo.....: \r\n"),
              std::string::npos);
}

TEST_F(Passagem, ManySessionsUpdatingOneTicketAtOnceNumberTheirNotesOneAfterTheOther)
{
    TMSGPA50 m = Bilhete();
    const std::int32_t id = Gravar(vendas, m);
    constexpr int n = 12;
    const auto respostas = AoMesmoTempo<TSMVendas>(n, "atualizacao", [id](TSMVendas& v, int i) {
        db::NivelTransacao t(KorvaneServidor->ConexaoMysqlGravacao());
        TMSGPA50 u = Bilhete();
        // With the Id set these are updates, each of which writes a note, so the twelve sessions
        // compete for the next number of the same ticket.
        u.Id = id;
        u.NomePass = "PASSAGEIRO " + std::to_string(i);
        Gravar(v, u);
        t.Confirmar();
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    // Twelve different numbers from 01 to 12 mean neither a repeated number nor a gap. The initial
    // insert wrote no note, so 01 belongs to the first update.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(DISTINCT cOrdem), '|', MIN(cOrdem), '|', MAX(cOrdem)) FROM MyOrb.MSATA63"),
              "12|01|12");
}
