// The seat and trip checks of a ticket detail, the release and refresh of its seat lock and the
// count of special tickets of a departure, on the small test network (line 1001, 0002 x 0005, trip 11
// of 2027-03-01 08:00, category 06; the return schedule 9 at 09:00).
#include "common/uClassDetalhePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using korvane::test::SessaoDeTeste;

namespace {

// Locks 901 (another seller's, seat 3) and 902 (ours, seat 2), both fresh; a sold ticket on seat 4.
const char* const kLocks = R"SQL(
DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSGPA50; DELETE FROM Parametro WHERE Nome = 'TempoMarcacaoPoltrona';
DELETE FROM HorarioSituacao WHERE Horario_Id IN (1, 9); DELETE FROM ViagemSituacao WHERE Viagem_Id = 11;
INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona, dGrav,
  cHoraGr, Sistema) VALUES
 (901, '0002', 'OUTRO', '1001', '2027-03-01', '08:00', '1', '0002', '0005', 3, CURRENT_DATE, CURRENT_TIME, NULL),
 (902, '0002', 'S0001', '1001', '2027-03-01', '08:00', '1', '0002', '0005', 2, CURRENT_DATE, CURRENT_TIME, NULL);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb,
  Poltrona, SitBilh, TipoBilh, Viagem, Tarifa) VALUES
 (95001, '00001', '       BPE', '    1', '0000000001', '1001', '2027-03-01', '08:00', '1', '0002', '0005', '04', 'N',
  '00', '2027-03-01', 100);
)SQL";

// The network is loaded once for the suite and the locks before each test. A test may therefore
// delete locks and tickets freely, but a change to a network table that kLocks does not reset
// would reach the tests after it.
class Verificacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(korvane::test::kRede); }
    void SetUp() override { ExecRaw(kLocks); }

    // A detail that passes both checks while its seat is free; each test then alters the field it
    // is about. The seat is text, so "00" and "1a" can be passed as well. With `semaforo` left at
    // 0 the detail claims no lock.
    static TDetalhePassagem Detalhe(const std::string& poltrona, int semaforo = 0)
    {
        TDetalhePassagem d;
        d.CodAgExt = "0002";
        d.Operador = "S0001";
        d.CodLin = "1001";
        d.Saida = rtl::EncodeDate(2027, 3, 1);
        d.HorInic = rtl::EncodeTime(8, 0, 0, 0);
        d.Sentido = "1";
        d.CodOrig = "0002";
        d.CodDes = "0005";
        d.CodEmb = "0002";
        d.Desemb = "0005";
        d.Categ = "06";
        d.Poltrona = poltrona;
        d.Semaforo_Id = semaforo;
        return d;
    }

    SessaoDeTeste sessao;
    TSMVendas vendas;
};

// The statements a connection has run so far (the server's own count; reading it is one more).
long long Comandos(db::Connection& c)
{
    // The result row holds the variable's name and then its value, hence field 1. The count
    // belongs to the session, so statements of other connections do not move it.
    db::Query q;
    q.SetConnection(&c);
    q.Open("SHOW SESSION STATUS LIKE 'Questions'");
    return std::stoll(q.Fields(1).AsString());
}

} // namespace

TEST_F(Verificacao, TheSeatCheckRefusesOthersAndPassesTheCallersOwnLock)
{
    // The operator's name is not enough to own a lock: row 902 carries our agent S0001, yet
    // without its id seat 2 is refused. Nor does the id open other seats: with 902, seat 3 still
    // meets lock 901. Seat 4 has no lock and is refused for its sold ticket, and "1a" fails at the
    // conversion to a number.
    const struct {
        const char* nome;
        const char* poltrona;
        int semaforo;
        const char* esperado;
    } casos[] = {
        {"a free seat", "1", 0, "(no error)"},
        {"our own lock", "2", 902, "(no error)"},
        {"our lock without its id", "2", 0, "Poltrona 2 em marcação por outro vendedor neste trecho."},
        {"another seller's lock", "3", 902, "Poltrona 3 em marcação por outro vendedor neste trecho."},
        {"a sold seat", "4", 0, "Poltrona 4 já vendida neste trecho."},
        {"a seat that is no number", "1a", 0, "'1a' is not a valid integer value"},
    };
    for (const auto& c : casos) {
        const TDetalhePassagem d = Detalhe(c.poltrona, c.semaforo);
        EXPECT_EQ(ErrorMessage([&] { vendas.VerificarPoltronaPassagem(d, nullptr); }), c.esperado) << c.nome;
    }
}

// An open-date ticket holds no seat: nothing is asked of the database, not even on the caller's
// connection.
TEST_F(Verificacao, AnOpenDateSeatRunsNoStatement)
{
    auto conexao = korvane::test::OpenTestConnection();
    const long long antes = Comandos(*conexao);
    TDetalhePassagem d = Detalhe("00");
    // A line the network does not have: the seat "00" has to settle the matter before the line
    // counts.
    d.CodLin = "linha que não existe";
    EXPECT_EQ(ErrorMessage([&] { vendas.VerificarPoltronaPassagem(d, conexao.get()); }), "(no error)");
    EXPECT_EQ(Comandos(*conexao), antes + 1); // the count's own statement
    // A real seat on the same connection does run the check.
    d = Detalhe("1");
    const long long depois = Comandos(*conexao);
    vendas.VerificarPoltronaPassagem(d, conexao.get());
    // One above `depois` is the reading itself, so anything more was run by the check: from 20, a
    // reading of 21 means no statement and 22 means at least one.
    EXPECT_GT(Comandos(*conexao), depois + 1);
}

// Direction "1" is outbound and the other texts tried here are the return: the same 09:00 detail
// is found with "2" and "Volta" but has no schedule with "1".
TEST_F(Verificacao, TheTripCheckMapsTheDirectionAndJudgesSituationsAsOfToday)
{
    // Turns the detail into the 09:00 return trip, with the end points swapped and category 02 in
    // place of 06. The direction is a parameter, so the rest stays right while that text varies.
    const auto volta = [](TDetalhePassagem& d, const char* sentido) {
        d.Sentido = sentido;
        d.HorInic = rtl::EncodeTime(9, 0, 0, 0);
        d.CodOrig = d.CodEmb = "0005";
        d.CodDes = d.Desemb = "0002";
        d.Categ = "02";
    };
    // A situation's date is compared with today, not with the departure: a cancellation dated
    // tomorrow leaves the 2027-03-01 trip sellable now, one dated today refuses it.
    const struct {
        const char* nome;
        std::function<void(TDetalhePassagem&)> ajuste;
        const char* situacao; // a situation of trip 11 added first, "" for none
        const char* esperado;
    } casos[] = {
        {"outbound trip", [](TDetalhePassagem&) {}, "", "(no error)"},
        {"\"2\" is the return schedule", [&](TDetalhePassagem& d) { volta(d, "2"); }, "", "(no error)"},
        {"any other text is the return too", [&](TDetalhePassagem& d) { volta(d, "Volta"); }, "", "(no error)"},
        {"\"1\" is outbound: no schedule at 09:00", [&](TDetalhePassagem& d) { volta(d, "1"); }, "",
         "Horário não cadastrado."},
        {"cancelled from tomorrow: sellable today", [](TDetalhePassagem&) {}, "CURRENT_DATE + INTERVAL 1 DAY",
         "(no error)"},
        {"cancelled from today", [](TDetalhePassagem&) {}, "CURRENT_DATE", "Viagem cancelada."},
        {"a seat that is no number", [](TDetalhePassagem& d) { d.Poltrona = "x"; }, "",
         "'x' is not a valid integer value"},
    };
    for (const auto& c : casos) {
        // Clears what the row before left; otherwise tomorrow's cancellation would still be there,
        // under the same Id 90, when today's is added.
        ExecRaw("DELETE FROM ViagemSituacao WHERE Viagem_Id = 11");
        // The text goes in as an SQL expression, not as a quoted value, so the server works out
        // the date from its own clock.
        if (*c.situacao)
            ExecRaw(std::string("INSERT INTO ViagemSituacao (Id, Viagem_Id, DataSituacao, Situacao) VALUES (90, 11, ") +
                    c.situacao + ", 'Cancelada')");
        TDetalhePassagem d = Detalhe("1");
        c.ajuste(d);
        EXPECT_EQ(ErrorMessage([&] { vendas.VerificarHorarioPassagem(d, nullptr, 0); }), c.esperado) << c.nome;
    }
}

TEST_F(Verificacao, TheLockReleaseDeletesOnlyItsRowAndNamesTheIdOnFailure)
{
    // The same detail is released twice: the first call deletes row 902 and leaves 901, the second
    // finds no row and passes in silence, so a caller may repeat a release.
    TDetalhePassagem d = Detalhe("2", 902);
    vendas.LiberarSemaforoPoltrona(d, nullptr);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Id) FROM MyOrb.MSGPA90"), "901");
    // A lock that no longer exists: nothing deleted, nothing raised.
    EXPECT_EQ(ErrorMessage([&] { vendas.LiberarSemaforoPoltrona(d, nullptr); }), "(no error)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "1");
    // A connection that cannot run the delete: the fixed text with the id.
    db::ConnectionSettings semServidor = korvane::test::TestConnectionSettings();
    semServidor.Port = 1; // nothing listens there
    // Built outside ErrorMessage, where an exception would fail the test: the failure has to come
    // when the delete uses the connection.
    db::Connection fechada(semServidor);
    // Row 901 exists, so the unchanged count below shows that the failed call removed nothing, not
    // that there was nothing to remove.
    d.Semaforo_Id = 901;
    EXPECT_EQ(ErrorMessage([&] { vendas.LiberarSemaforoPoltrona(d, &fechada); }), "Semaforo Id: 901 não foi liberado");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "1");
}

TEST_F(Verificacao, TheLockRefreshFollowsTheSeatCheckAndLeavesTheLockOnARefusal)
{
    // Our lock is moved to yesterday 07:00, since fresh from kLocks it already bears today's date
    // and a refresh would not show.
    ExecRaw("UPDATE MyOrb.MSGPA90 SET dGrav = CURRENT_DATE - INTERVAL 1 DAY, cHoraGr = '07:00' WHERE Id = 902;"
            "UPDATE MyOrb.MSGPA90 SET cHoraGr = CURRENT_TIME - INTERVAL 1 MINUTE WHERE Id = 901;");
    // Seat 3 is held by another seller: refused, our lock untouched.
    auto outra = std::make_shared<TDetalhePassagem>(Detalhe("3", 902));
    EXPECT_EQ(ErrorMessage([&] { vendas.VerificarPoltronaSemaforoEAtualiza(outra); }),
              "Poltrona 3 em marcação por outro vendedor neste trecho.");
    // The parts are 0 for a date that is not today's, the stored 07:00:00, and "-" for the NULL
    // Sistema. IFNULL is needed because CONCAT gives NULL as soon as one part is NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(dGrav = CURRENT_DATE, cHoraGr, IFNULL(Sistema, '-')) FROM MyOrb.MSGPA90"
                        " WHERE Id = 902"),
              "007:00:00-");
    // Our seat: the lock is refreshed to now and marked as the point of sale's; the other stays.
    auto nossa = std::make_shared<TDetalhePassagem>(Detalhe("2", 902));
    vendas.VerificarPoltronaSemaforoEAtualiza(nossa);
    // "11ZGV" is 1 for today's date, 1 for a time less than five seconds from the server's now,
    // and the mark in Sistema. The tolerance covers the time between the update and this query.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(dGrav = CURRENT_DATE, ABS(TIMESTAMPDIFF(SECOND, TIMESTAMP(dGrav, cHoraGr), NOW()))"
                        " < 5, Sistema) FROM MyOrb.MSGPA90 WHERE Id = 902"),
              "11ZGV");
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(Sistema, '-') FROM MyOrb.MSGPA90 WHERE Id = 901"), "-");
}

TEST_F(Verificacao, SpecialTicketsOfADepartureAreCountedByTypeAndFare)
{
    // Rows 1 to 7 are the ones counted. Rows 9 to 15 each miss one condition: SitBilh C, seat 00,
    // no Viagem, direction 2, departure 09:00, the next day, a NULL fare. Any of 9 to 14, all type
    // 11, would raise the third figure from 2 to 3, and row 15 the first from 1 to 2. Type 18 is
    // there twice but adds one: the zero-fare row 8 has no column.
    ExecRaw(R"SQL(
DELETE FROM MyOrb.MSGPA50;
INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Saida, HorInic, Sentido, Poltrona, SitBilh, TipoBilh, Viagem, Tarifa) VALUES
 (1, '1001', '2027-03-01', '08:00', '1', '01', 'N', '06', '2027-03-01', 0),
 (2, '1001', '2027-03-01', '08:00', '1', '02', 'N', '10', '2027-03-01', 0),
 (3, '1001', '2027-03-01', '08:00', '1', '03', 'N', '10', '2027-03-01', 45),
 (4, '1001', '2027-03-01', '08:00', '1', '04', 'N', '11', '2027-03-01', 0),
 (5, '1001', '2027-03-01', '08:00', '1', '05', 'N', '11', '2027-03-01', 0),
 (6, '1001', '2027-03-01', '08:00', '1', '06', 'N', '16', '2027-03-01', 0),
 (7, '1001', '2027-03-01', '08:00', '1', '07', 'N', '18', '2027-03-01', 20),
 (8, '1001', '2027-03-01', '08:00', '1', '08', 'N', '18', '2027-03-01', 0),
 (9, '1001', '2027-03-01', '08:00', '1', '09', 'C', '11', '2027-03-01', 0),
 (10, '1001', '2027-03-01', '08:00', '1', '00', 'N', '11', '2027-03-01', 0),
 (11, '1001', '2027-03-01', '08:00', '1', '10', 'N', '11', NULL, 0),
 (12, '1001', '2027-03-01', '08:00', '2', '11', 'N', '11', '2027-03-01', 0),
 (13, '1001', '2027-03-01', '09:00', '1', '12', 'N', '11', '2027-03-01', 0),
 (14, '1001', '2027-03-02', '08:00', '1', '13', 'N', '11', '2027-03-02', 0),
 (15, '1001', '2027-03-01', '08:00', '1', '14', 'N', '06', '2027-03-01', NULL);
)SQL");
    const auto contar = [&](const char* sentido, int dia) {
        return korvane::test::LinhasDoPacote(vendas
                                                 .QtdPoltronasEspeciaisPorTipo("1001", sentido, rtl::EncodeDate(2027, 3, dia),
                                                                               rtl::EncodeDateTime(2027, 3, dia, 8, 0, 0, 0))
                                                 .AsBytes());
    };
    // Cancelled, seatless ("00"), not travelling and fareless tickets and other departures stay out.
    EXPECT_EQ(contar("1", 1), (std::vector<std::string>{"1|1|2|1|1|1"}));
    // A departure without tickets: one row of zeros.
    EXPECT_EQ(contar("1", 9), (std::vector<std::string>{"0|0|0|0|0|0"}));
    // The lines compared above hold values without names, so the names and their order are checked
    // here. An empty departure will do, as its packet still carries the fields.
    data::TClientDataSet cds;
    cds.SetData(vendas.QtdPoltronasEspeciaisPorTipo("1001", "1", rtl::EncodeDate(2027, 3, 9), rtl::EncodeDate(2027, 3, 9))
                    .AsBytes());
    std::vector<std::string> nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    EXPECT_EQ(nomes, (std::vector<std::string>{"QtdDeficiente", "QtdJovem", "QtdIdoso", "QtdJovemParcial", "QtdMilitar",
                                               "QtdEstudanteParcial"}));
}
