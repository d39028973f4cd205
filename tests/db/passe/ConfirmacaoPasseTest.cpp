// Pass tickets: the seats marked for a free pass confirmed as tickets at fare 0, on the small test
// network (trip 11: line 1001 outbound, 2027-03-01 08:00, 0002 x 0005, category 06; schedule 9: the
// 09:00 return without a trip). Agent 1234 of agency 0002 holds the seat locks; the pass forms are
// 00001 / PASSE / 1, numbers 501 to 510.
#include "common/uTipo/Impresso.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;
using namespace passetest;

namespace {


// Confirms free-pass seats through ConfirmarOperacaoPessoaPasse on the test database and reads
// back with raw SQL what each call wrote or left alone. The network kRede is loaded once for the
// suite, while kPasse is loaded before each test and again for each case of a loop, so that cases
// do not see each other's rows. A case places its seat locks with Semaforo, adds existing tickets
// or reservations where it needs them, and only then confirms. Mensagem turns the outcome into
// text, "(sem erro)" or the refusal, and Estado condenses the affected tables into one line to
// compare.
std::shared_ptr<TSessao> Sessao(const std::string& agente = "1234")
{
    auto s = std::make_shared<TSessao>();
    s->Seccionamento_Codigo = "0002";
    s->Seccionamento_Nome = "Tietê";
    s->Funcionario_CodigoSAT = agente;
    s->Funcionario_NomeUsual = "Ana";
    return s;
}

std::shared_ptr<TImpressoPersistent> Impresso(bool utilizado)
{
    // Only the used flag is set. It decides what happens to a seatless ticket that already exists:
    // rewritten when false, left as it is when true.
    auto i = std::make_shared<TImpressoPersistent>();
    i->Utilizado = utilizado;
    return i;
}

// A ticket row of trip 11 with the pass form identity of `numero`; `colunas`/`valores` add columns.
void Bilhete(int id, const std::string& numero, const std::string& colunas, const std::string& valores)
{
    // The identity is stored padded: model to ten characters, series to five, number to ten
    // digits, so "501" becomes 0000000501. `colunas` and `valores` are pasted straight after the
    // last fixed column and value, so each must be empty or begin with a comma, and neither may
    // repeat a fixed column.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodLin, Sentido, Saida, HorInic, CodEmb,"
            " Desemb, Tarifa" + colunas + ") VALUES (" + std::to_string(id) + ", '00001', '     PASSE', '    1', LPAD('" +
            numero + "', 10, '0'), '1001', '1', '2027-03-01', '08:00', '0002', '0005', 0" + valores + ")");
}

using korvane::test::Mensagem;

// What a call leaves behind: tickets, substituted reservations, locks, used forms, pass records and
// sale links.
std::string Estado()
{
    // GROUP_CONCAT gives NULL over no rows and CONCAT_WS skips NULL, so each part is wrapped in
    // IFNULL to keep its place. A ticket reads id:situation:seat, with "-" for no seat. After
    // ticket 900 is rewritten on seat 04 the line is "900:N:04 |  | 501 | 70>900 | 77>900", the
    // empty second part meaning that no lock is left.
    return ScalarRaw("SELECT CONCAT_WS(' | ',"
                     " (SELECT IFNULL(GROUP_CONCAT(Id, ':', SitBilh, ':', IFNULL(Poltrona, '-') ORDER BY Id), '')"
                     "   FROM MyOrb.MSGPA50),"
                     " (SELECT IFNULL(GROUP_CONCAT(Id ORDER BY Id), '') FROM MyOrb.MSGPA90),"
                     " (SELECT IFNULL(GROUP_CONCAT(Numero ORDER BY Numero), '') FROM ProdutoIndividual WHERE Utilizado = 1),"
                     " (SELECT IFNULL(GROUP_CONCAT(PessoaPasse_Id, '>', MSGPA50_Id ORDER BY Id), '') FROM PessoaPassePassagem),"
                     " (SELECT IFNULL(GROUP_CONCAT(Venda_Id, '>', MSGPA50_Id ORDER BY Id), '') FROM VendaItemReserva))");
}

class ConfirmacaoPasse : public ::testing::Test {
protected:
    // The network is not reloaded between tests, so a test that changes a schedule has to put it
    // back itself.
    static void SetUpTestSuite() { ExecRaw(kRede); }
    void SetUp() override { ExecRaw(kPasse); }

    // Confirms with pass record 70 and sale 77, the numbers that come back in Estado as "70>id"
    // and "77>id". The agent has to be the one holding the seat locks, otherwise the seat is
    // refused.
    void Confirmar(const std::vector<Assento>& assentos, bool utilizado = false, bool venda = true,
                   const std::string& agente = "1234")
    {
        rtl::Variant pacote = Pacote(assentos);
        pessoa.ConfirmarOperacaoPessoaPasse(70, 77, pacote, Impresso(utilizado), Sessao(agente), venda);
    }

    // Built before `pessoa` and destroyed after it, because members follow their declaration
    // order.
    SessaoDeTeste sessao;
    TSMPessoa pessoa;
};

} // namespace

// Compares the whole written row, so a field that moves or changes its padding fails here. The two
// cases differ in direction, times, category and ticket type (06 against 05), and form 501 ends up
// marked as used while 502 does not.
TEST_F(ConfirmacaoPasse, EachKindOfPassTicketIsWrittenAtFareZeroFieldByField)
{
    struct Caso {
        Assento assento;
        // Places the lock in the return direction and selects the expected seat and departure time
        // further down.
        bool volta;
        const char* linha; // the written row
        const char* formulariosUsados;
    } casos[] = {
        {{7, 41, "501", "Deficiente", "Ida"}, false,
         "00001|     PASSE|    1|0000000501|00001|1001|1001|1|06|2027-03-01|08:00:00|2027-03-01|09:30:00|0002|0005|0002|0005|07|"
         "0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|1|0002|06|N|Helena Costa|98.765.432-1|SSP|(21) 3555-6666|1234|1234|3|02|",
         "501"},
        {{3, 42, "502", "normal", "Volta", 9, "0005", "0002", "02"}, true,
         "00001|     PASSE|    1|0000000502|00001|1001|1001|2|02|2027-03-01|09:00:00|2027-03-01|10:30:00|0005|0002|0005|0002|03|"
         "0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|1|0002|05|N|Helena Costa|98.765.432-1|SSP|(21) 3555-6666|1234|1234|3|02|",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.assento.tipo);
        ExecRaw(kPasse);
        // The lock must exist for the same agent, seat and direction before the call, since
        // confirming consumes it.
        Semaforo(c.assento.semaforo, c.assento.poltrona, "1234", c.volta);
        // An assertion that stops the test: the queries below expect exactly one ticket row.
        ASSERT_EQ(Mensagem([&] { Confirmar({c.assento}); }), "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Codigo, Modelo, Serie, Bilhete, Empresa, CodLin, Linha, Sentido, Categ,"
                            " Saida, HorInic, Viagem, HorPart, CodOrig, CodDes, CodEmb, Desemb, Poltrona, Tarifa, Seguro,"
                            " TaxaEmb, Pedagio, Balsa, ExcBag, TipVenda, CodAgExt, TipoBilh, SitBilh, NomePass, NumDoc,"
                            " OrgExp, Fone, Operador, OperConf, CodOAg, Class, TipLin) FROM MyOrb.MSGPA50"),
                  c.linha);
        // Sold now, in the agency's local time (no time zone on the test network); a new row keeps no RMD.
        EXPECT_EQ(ScalarRaw("SELECT TIMESTAMPDIFF(MINUTE, TIMESTAMP(DATE(Venda), Hora), NOW()) BETWEEN -1 AND 1"
                            " AND NumRmd IS NULL FROM MyOrb.MSGPA50"),
                  "1");
        // The database assigns the id, so the expected state is built around the value read back.
        // Its empty second part shows that the lock was released.
        const std::string id = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50");
        EXPECT_EQ(Estado(), id + ":N:" + (c.volta ? "03" : "07") + " |  | " + c.formulariosUsados + " | 70>" + id +
                                " | 77>" + id);
        // The history note is found by the number padded to ten digits, as the ticket stores it.
        const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CBILHET = LPAD('" + c.assento.numero +
                                           "', 10, '0')");
        EXPECT_NE(nota.find("Confirmação de passe - " + c.assento.tipo), std::string::npos) << nota;
        EXPECT_NE(nota.find(std::string("Linha........: 1001\r\nDescrição....: Tietê x Belo Horizonte\r\n"
                                        "Data saída...: 01/03/2027\r\nHora saída...: ") +
                            (c.volta ? "09:00" : "08:00")),
                  std::string::npos)
            << nota;
    }
}

// The pass is confirmed in all of these cases; what varies is whether reservation 800 on the same
// seat becomes S or stays N. One still ahead is substituted even with a bus recorded. Once its
// travel date has passed, it is substituted only while no bus is recorded, and only if its series
// is 99999 or it has a voucher tie, cancelled or not. A past ordinary reservation stays N and does
// not stop the sale.
TEST_F(ConfirmacaoPasse, APendingReservationHeldForASaleOrAVoucherGivesWayUntilTheBusIsKeyedAtBoarding)
{
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* serie;
        bool digitado; // a vehicle recorded for the trip at the boarding stop
        const char* voucher; // "" none, else whether its tie to a pre-paid voucher is cancelled
        const char* situacao;
        bool adiante = false; // its own travel date is tomorrow
        // The defaults describe the common case, a reservation dated yesterday and a confirmation
        // without error, so the rows below can leave both out.
        const char* mensagem = "(sem erro)";
    } casos[] = {
        {"ordinary reservation still ahead", "   RESERVA", "    1", true, "", "S", true},
        {"reservation for sale, after its departure", "   RESERVA", "99999", false, "", "S"},
        {"reservation for sale, bus keyed", "   RESERVA", "99999", true, "", "N"},
        {"ordinary reservation after its departure", "   RESERVA", "    1", false, "", "N"},
        {"voucher reservation after its departure", "   RESERVA", "    1", false, "0", "S"},
        // Past and recorded it holds the seat no longer: it is left as it is and the seat is sold.
        {"voucher reservation, bus recorded", "   RESERVA", "    1", true, "0", "N"},
        // A past voucher reservation is replaced while no vehicle is recorded, whatever its tie's state.
        {"cancelled voucher tie", "   RESERVA", "    1", false, "1", "S"},
        {"cancelled voucher tie, bus recorded", "   RESERVA", "    1", true, "1", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kPasse);
        if (c.digitado) ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (111)"); // trip 11 at 0002
        // Travelled yesterday (or travels tomorrow) as far as its own travel date goes.
        ExecRaw(std::string("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodLin, Sentido, Saida, HorInic,"
                            " Viagem, HorPart, CodEmb, Desemb, Poltrona, TipoBilh, SitBilh) VALUES (800, '00001', '") +
                c.modelo + "', '" + c.serie + "', '0000000077', '1001', '1', '2027-03-01', '08:00', CURRENT_DATE " + (c.adiante ? "+" : "-") +
                " INTERVAL 1 DAY, '08:00', '0002', '0005', '04', '04', 'N')");
        // Any non-empty text creates the tie and is itself pasted in as the Cancelada value, "0"
        // or "1".
        if (*c.voucher)
            ExecRaw(std::string("INSERT INTO ALPPassagemReserva (Id, MSGPA50_Id, Cancelada) VALUES (1, 800, ") + c.voucher + ")");
        // Lock 41 on seat 4 belongs to the default Assento, which also uses form 501.
        Semaforo(41, 4);
        ASSERT_EQ(Mensagem([&] { Confirmar({Assento{}}); }), c.mensagem);
        EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 800"), c.situacao);
        const std::string nota = ScalarRaw("SELECT IFNULL(GROUP_CONCAT(MOP), '') FROM MyOrb.MSATA63 WHERE CBILHET = '0000000077'");
        if (*c.situacao == 'S') {
            const std::string servidor = "Data e hora..: ";
            // The server's date and time change from run to run, so the text before them is
            // compared exactly and the part after them is searched for.
            const auto inicio = nota.find(servidor);
            ASSERT_NE(inicio, std::string::npos) << nota;
            EXPECT_EQ(nota.substr(0, inicio), "Operação.....: Substituição de reserva\r\n");
            EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: 0002 - Tietê\r\nUsuário......: 1234 - Ana\r\n"
                                "Empresa......: 00001\r\nModelo.......: PASSE\r\nSérie........: 1\r\n"
                                "Bilhete......: 0000000501"),
                      std::string::npos)
                << nota;
            EXPECT_EQ(nota.substr(nota.size() - 10), "0000000501"); // the last line ends the note
        } else {
            // A reservation that is not substituted must not get a note either.
            EXPECT_EQ(nota, "");
        }
    }
}

// Here a ticket with the identity of form 501 exists before the call. A cancelled or refunded one
// is refused whether or not it has a seat, and a seated one is refused even when its situation is
// S. Without a seat, the form's flag decides: unused, the row is rewritten under its id and the
// lock released; used, only the pass record and sale link are added and lock 41 stays.
TEST_F(ConfirmacaoPasse, ALoadedTicketIsRewrittenOnlyWhenItHasNoSeat)
{
    struct Caso {
        const char* nome;
        const char* colunas;
        const char* valores;
        bool utilizado;
        const char* mensagem;
        const char* estado; // ticket 900 (and any new one), locks, used forms, pass records, sale links
    } casos[] = {
        {"seatless, unused form: rewritten keeping its id", ", SitBilh, Poltrona, TipoBilh", ", 'N', NULL, '05'", false,
         "(sem erro)", "900:N:04 |  | 501 | 70>900 | 77>900"},
        {"seatless, used form: left as it is, recorded by its id", ", SitBilh, Poltrona, TipoBilh", ", 'N', NULL, '05'",
         true, "(sem erro)", "900:N:- | 41 | 501 | 70>900 | 77>900"},
        {"seated in force, unused form", ", SitBilh, Poltrona", ", 'N', '12'", false,
         "A passagem \"501\" não pode ser confirmada porque já está marcada.", "900:N:12 | 41 |  |  | "},
        {"seated in force, used form", ", SitBilh, Poltrona", ", 'N', '12'", true,
         "A passagem \"501\" não pode ser confirmada porque já está marcada.", "900:N:12 | 41 |  |  | "},
        {"substituted and seated, used form", ", SitBilh, Poltrona", ", 'S', '12'", true,
         "A passagem \"501\" não pode ser confirmada porque já está marcada.", "900:S:12 | 41 |  |  | "},
        {"cancelled", ", SitBilh, Poltrona", ", 'C', NULL", false, "Passagem cancelada ou devolvida.",
         "900:C:- | 41 |  |  | "},
        {"refunded", ", SitBilh, Poltrona", ", 'D', '12'", true, "Passagem cancelada ou devolvida.",
         "900:D:12 | 41 |  |  | "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kPasse);
        Bilhete(900, "501", c.colunas, c.valores);
        Semaforo(41, 4);
        EXPECT_EQ(Mensagem([&] { Confirmar({Assento{}}, c.utilizado); }), c.mensagem);
        // Comparing the full state also proves that a refused call adds no links and marks no
        // form.
        EXPECT_EQ(Estado(), c.estado);
    }
    // The rewritten ticket carries the new trip and the pass's data.
    ExecRaw(kPasse);
    // Starts with another passenger and type 05, so that the check below can tell rewritten
    // columns from columns left over.
    Bilhete(900, "501", ", SitBilh, Poltrona, TipoBilh, NomePass", ", 'N', NULL, '05', 'Outro'");
    Semaforo(41, 4);
    // Called without Mensagem, so an unexpected refusal fails the test directly.
    Confirmar({Assento{}});
    // The id stays 900 while name, type, seat and times come from the pass. A rewritten row also
    // gets a six-digit NumRmd, whereas a newly inserted one leaves it NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Id, TipoBilh, Poltrona, NomePass, HorPart, Class, NumRmd REGEXP '^[0-9]{6}$')"
                        " FROM MyOrb.MSGPA50"),
              "900|06|04|Helena Costa|09:30:00|02|1");
}

// Each case breaks one condition: no agent code, a seat locked by someone else, or a schedule that
// cannot be found. Both locks must survive, since the agent may still need them after the refusal.
TEST_F(ConfirmacaoPasse, RefusalsOfTheAgentTheSeatAndTheTripWriteNothing)
{
    struct Caso {
        const char* nome;
        Assento assento;
        std::string agente;
        const char* mensagem;
    } casos[] = {
        {"no issuing agent", Assento{}, "",
         "O passe \"501\" não pode ser confirmado porque o agente emitente não foi informado."},
        {"seat held by another seller", Assento{5, 41}, "1234", "Poltrona 5 em marcação por outro vendedor neste trecho."},
        {"no such departure", Assento{4, 41, "501", "Deficiente", "Ida", 7}, "1234", "Horário não cadastrado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kPasse);
        Semaforo(41, 4);
        // Seat 5 is held by agent 9999, so the case that asks for it as 1234 is refused although
        // that agent does hold lock 41 on seat 4.
        Semaforo(42, 5, "9999");
        EXPECT_EQ(Mensagem([&] { Confirmar({c.assento}, false, true, c.agente); }), c.mensagem);
        EXPECT_EQ(Estado(), " | 41,42 |  |  | ");
    }
}

// The confirmation is one unit: seat 4 could be written, but seat 5 is locked by agent 9999, and
// its refusal must undo the first seat too.
TEST_F(ConfirmacaoPasse, WhenTheSecondSeatFailsTheFirstIsRolledBackWithEverythingItDid)
{
    // In the past, of series 99999 and with no bus recorded, this reservation would be substituted
    // by the first seat. That gives the rollback something to undo besides the new ticket.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodLin, Sentido, Saida, HorInic, Viagem, HorPart,"
            " CodEmb, Desemb, Poltrona, TipoBilh, SitBilh) VALUES (800, '00001', '   RESERVA', '99999', '0000000077', '1001',"
            " '1', '2027-03-01', '08:00', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '0002', '0005', '04', '04', 'N')");
    Semaforo(41, 4);
    Semaforo(42, 5, "9999");
    Assento segundo{5, 43, "502"};
    EXPECT_EQ(Mensagem([&] { Confirmar({Assento{}, segundo}); }), "Poltrona 5 em marcação por outro vendedor neste trecho.");
    // Reservation 800 is back to N, both locks remain, and no form, pass record or sale link is
    // left behind.
    EXPECT_EQ(Estado(), "800:N:04 | 41,42 |  |  | ");
    // The history notes have to roll back with the tickets; a note left here would tell of a
    // substitution that did not happen.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63"), "0");

    // Both seats free: both written, the reservation substituted, both forms used.
    ExecRaw("DELETE FROM MyOrb.MSGPA90 WHERE Id = 42");
    // Lock 43 is the one `segundo` names; it can be placed for agent 1234 once the other agent's
    // lock 42 is gone.
    Semaforo(43, 5);
    ASSERT_EQ(Mensagem([&] { Confirmar({Assento{}, segundo}, false, false); }), "(sem erro)");
    // Each item joins situation, seat and type: S0404 is the substituted reservation on seat 04,
    // N0406 the pass that took its place, N0506 the second pass.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh, Poltrona, TipoBilh ORDER BY Poltrona, Id) FROM MyOrb.MSGPA50"),
              "S0404,N0406,N0506");
    // With `venda` false the two pass records are written but no sale link, hence the final 0.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM MyOrb.MSGPA90),"
                        " (SELECT GROUP_CONCAT(Numero ORDER BY Numero) FROM ProdutoIndividual WHERE Utilizado = 1),"
                        " (SELECT COUNT(*) FROM PessoaPassePassagem), (SELECT COUNT(*) FROM VendaItemReserva))"),
              "0|501,502|2|0");
}

// Two threads confirm different seats of the same trip when one place is left, so only the quota
// can make them collide. Exactly one may succeed, and the other must get the quota refusal rather
// than a database error.
TEST_F(ConfirmacaoPasse, TheLastDisabledPlaceGoesToOneOfTwoSessionsConfirmingAtOnce)
{
    // Quota 2 on trip 11 with one disabled-pass ticket already seated: one place left.
    constexpr int kRodadas = 4;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        ExecRaw(kPasse);
        Bilhete(700, "999", ", SitBilh, Poltrona, TipoBilh", ", 'N', '01', '06'");
        // Each seat also has a reservation to substitute: a session never holds it while it waits
        // for the quota.
        for (int lado = 0; lado < 2; ++lado)
            Bilhete(810 + lado, std::to_string(77 + lado), ", SitBilh, Poltrona, TipoBilh, Viagem, HorPart",
                    ", 'N', '0" + std::to_string(2 + lado) + "', '04', CURRENT_DATE - INTERVAL 1 DAY, '08:00'");
        // Bilhete writes rows with the pass form's identity, so model and series are changed
        // afterwards to make 810 and 811 reservations for sale, which a past travel date lets be
        // substituted.
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Modelo = '   RESERVA', Serie = '99999' WHERE Id IN (810, 811)");
        Semaforo(41, 2);
        Semaforo(42, 3);
        std::barrier largada(2);
        std::string respostas[2];
        // Each thread has its own session and module and writes only its own element of
        // `respostas`, which is read after both joins.
        auto confirmar = [&](int lado) {
            SessaoDeTeste s;
            TSMPessoa p;
            rtl::Variant pacote = Pacote({Assento{2 + lado, 41 + lado, std::to_string(501 + lado)}});
            // Everything is prepared before the barrier, so the two confirmations start as close
            // together as possible.
            largada.arrive_and_wait();
            respostas[lado] = Mensagem([&] { p.ConfirmarOperacaoPessoaPasse(70, 0, pacote, Impresso(false), Sessao(), false); });
        };
        std::thread a(confirmar, 0), b(confirmar, 1);
        a.join();
        b.join();
        // Covers the wrong outcomes as well: if both fail, 1 is taken and the success check fails;
        // if both succeed, 0 is taken and the refusal check fails.
        const int vencedor = respostas[0] == "(sem erro)" ? 0 : 1;
        EXPECT_EQ(respostas[vencedor], "(sem erro)");
        EXPECT_EQ(respostas[1 - vencedor], "Já foram marcadas todas poltronas especiais disponíveis para este horário.");
        // Seat 01 was there from the start; side 0 adds 02 and side 1 adds 03.
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Poltrona ORDER BY Poltrona) FROM MyOrb.MSGPA50 WHERE TipoBilh = '06'"),
                  "01,0" + std::to_string(2 + vencedor));
        // The loser keeps its lock and its seat's reservation; the winner's lock is released.
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Id) FROM MyOrb.MSGPA90"), std::to_string(42 - vencedor));
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (810, 811)"),
                  vencedor == 0 ? "S,N" : "N,S");
    }
}

// With both places taken, a third pass fits only if the quota is doubled: 2 becomes 4, and the
// count goes from 2 to 3.
TEST_F(ConfirmacaoPasse, TheDisabledQuotaCountsOnceForEveryScheduleSharingTheDeparture)
{
    // Quota 2 on trip 11, both places taken. Alone the schedule is full; sold in simultaneous operation
    // with a second confirmed schedule at the same time the quota doubles and the seat is confirmed.
    struct Caso {
        bool simultaneo;
        std::string resposta;
    };
    const Caso casos[] = {
        {false, "Já foram marcadas todas poltronas especiais disponíveis para este horário."},
        {true, "(sem erro)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.simultaneo);
        ExecRaw(kPasse);
        Bilhete(700, "998", ", SitBilh, Poltrona, TipoBilh", ", 'N', '01', '06'");
        Bilhete(701, "999", ", SitBilh, Poltrona, TipoBilh", ", 'N', '02', '06'");
        Semaforo(41, 4);
        // Schedule 1 is flagged and a second flagged schedule is added at 08:00 on the same line
        // and direction.
        if (caso.simultaneo)
            ExecRaw("UPDATE Horario SET OperacaoSimultanea = 1 WHERE Id = 1;" +
                    Cenario().HorarioDaLinha(1, 8, "08:00", "Ida").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 2)
                        .Com("OperacaoSimultanea", 1).Sql());
        const std::string resposta = Mensagem([&] { Confirmar({Assento{}}); });
        // Undone before the checks, because these rows belong to the network loaded once for the
        // suite and would change the quota for whatever runs next.
        ExecRaw("UPDATE Horario SET OperacaoSimultanea = 0 WHERE Id = 1; DELETE FROM Horario WHERE Id = 8");
        EXPECT_EQ(resposta, caso.resposta);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TipoBilh = '06'"), caso.simultaneo ? "3" : "2");
    }
}
