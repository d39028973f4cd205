// Seat reservations on the small test network (line 1001, 0002 x 0005, trip 11 of 2027-03-01 08:00,
// category 06, seats 1 to 5): the reservation's steps in one transaction, the retirement of a seat's
// older reservations, what the record stores, failures that undo everything, and sessions reserving
// one seat at once. The "RESERVA" counter of company 00001 at 0002 has series 9.
#include "common/uClassDetalhePassagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

// Reservation 95001 of seat 02 (valid, travel 2027-03-01 08:00), the seat lock 951 of seller S0001 on
// seat 2, and a sale on seat 4.
const char* const kReservas = R"SQL(
DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento; DELETE FROM MyOrb.MSATA63;
DELETE FROM MyOrb.PassagemVinculo; DELETE FROM ALPPassagemReserva; DELETE FROM CarroTransito;
DELETE FROM Parametro WHERE Nome = 'TempoMarcacaoPoltrona'; DELETE FROM HorarioSituacao WHERE Horario_Id = 1 AND Id > 2;
DELETE FROM BPeNumeracao WHERE Agencia = '0002';
INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00001', '0002', 'RESERVA', '9', 40);
INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona, dGrav,
  cHoraGr, Sistema) VALUES
 (951, '0002', 'S0001', '1001', '2027-03-01', '08:00', '1', '0002', '0005', 2, CURRENT_DATE, CURRENT_TIME, NULL);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Saida, HorInic, Viagem, HorPart,
  Sentido, CodEmb, Desemb, Poltrona, SitBilh, TipoBilh, Tarifa) VALUES
 (95001, '00001', '00001', 'RESERVA', '    9', '0000000007', '1001', '2027-03-01', '08:00', '2027-03-01', '08:00', '1',
  '0002', '0005', '02', 'N', '04', 100),
 (95004, '00001', '00001', '       BPE', '    1', '0000000001', '1001', '2027-03-01', '08:00', '2027-03-01', '08:00',
  '1', '0002', '0005', '04', 'N', '01', 100);
)SQL";

// Builds a complete reservation for the trip that kReservas seeds. The caller's seat decides what
// it meets there: "02" has reservation 95001 and lock 951, "04" has the sale 95004, while "03" and
// "05" start empty. semaforo goes into Semaforo_Id; the default 0 matches no seeded lock.
TDetalhePassagem Detalhe(const std::string& poltrona, int semaforo = 0)
{
    TDetalhePassagem d;
    d.Tipo = TTipoReserva::Reserva;
    d.Codigo = d.Empresa = "00001";
    d.Modelo = "RESERVA";
    d.CodAgExt = d.Agencia = "0002";
    d.Operador = "S0001";
    d.CodLin = "1001";
    d.Saida = d.Viagem = rtl::EncodeDate(2027, 3, 1);
    d.HorInic = d.HorPart = rtl::EncodeTime(8, 0, 0, 0);
    d.Sentido = "1";
    d.CodOrig = d.CodEmb = "0002";
    d.CodDes = d.Desemb = "0005";
    d.Categ = "06";
    d.Poltrona = poltrona;
    d.Semaforo_Id = semaforo;
    d.NomePass = "LUCIA RESERVA";
    d.NumDoc = "12.345.678-9";
    d.OrgExp = "SSP";
    d.Fone = "11 5555-0000";
    // A date plus a time of day makes one TDateTime, read back as 2027-02-20 14:30:00, while Hora
    // below carries the time alone. The two land in separate columns, so both must be set.
    d.Venda = rtl::TDateTime(rtl::EncodeDate(2027, 2, 20) + rtl::EncodeTime(14, 30, 0, 0));
    d.Hora = rtl::EncodeTime(14, 30, 0, 0);
    // The five amounts differ from one another (123.45, 5, 1.5, 2 and 0.5), so two columns swapped
    // while writing would show in the text that Reserva returns. Keep them distinct when changing
    // one.
    d.Tarifa = rtl::Currency(123.45);
    d.TaxaEmbarque = rtl::Currency(5);
    d.Seguro = rtl::Currency(1.5);
    d.Pedagio = rtl::Currency(2);
    d.Balsa = rtl::Currency(0.5);
    d.Pessoa_Id = 70;
    return d;
}

// The network is loaded once for the suite, and kReservas puts the reservation rows back before
// each test. Tests that loop over cases run kReservas again themselves, since a case leaves
// records, links and a used number behind.
class Reservas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(korvane::test::kRede); }
    void SetUp() override { ExecRaw(kReservas); }

    // Returns the error text of ConfirmarReserva, or "(sem erro)" when it succeeds. The detail
    // comes in by value, so the caller's own is untouched unless passed as volta. volta receives
    // the detail as the call left it, also after an error; that is how the tests get MSGPA50_Id,
    // Serie and Bilhete. Passing the same variable for both, as in Confirmar(d, &d), works because
    // the copy is made first.
    std::string Confirmar(TDetalhePassagem d, TDetalhePassagem* volta = nullptr)
    {
        auto p = std::make_shared<TDetalhePassagem>(std::move(d));
        const std::string erro = Mensagem([&] { vendas.ConfirmarReserva(p); });
        if (volta) *volta = *p;
        return erro;
    }
    static std::string Situacoes()
    {
        // Lists the whole table as id:status in id order, "95001:N|95004:N" right after kReservas.
        // One comparison thus catches a changed status as well as a record too many or missing.
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id SEPARATOR '|') FROM MyOrb.MSGPA50");
    }
    static std::string Reserva(std::int32_t id)
    {
        // CONCAT_WS leaves out NULL arguments, so an unexpected NULL shortens the text instead of
        // showing as a gap; NumAlp and Tipo, which may well be NULL, go through IFNULL to keep
        // their places. The brackets around Serie make its leading blanks visible, as in [    9].
        return ScalarRaw("SELECT CONCAT_WS('|', Codigo, Empresa, Modelo, CONCAT('[', Serie, ']'), Bilhete, CodLin, Linha, Saida,"
                         " HorInic, Viagem, HorPart, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro,"
                         " TaxaEmb, Balsa, Pedagio, ExcBag, Desconto, CodAgExt, Operador, TipoBilh, SitBilh, NomePass, NumDoc,"
                         " OrgExp, Fone, Venda, Hora, IFNULL(NumAlp, 'NULL'), IFNULL(Tipo, 'NULL'))"
                         " FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }

    // Declared before vendas, so it is constructed before it and destroyed after it. Keep this
    // order: the service object then lives wholly within the test session.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(Reservas, ASecondReservationOfASeatRetiresTheFirstAndLinksItToTheNewRecord)
{
    TDetalhePassagem d;
    // Seat 02 already has reservation 95001, and 951 is the lock that seller S0001 holds on it.
    // Success therefore takes in the whole path: replacing the older reservation, taking a number,
    // writing the record and releasing the lock.
    ASSERT_EQ(Confirmar(Detalhe("02", 951), &d), "(sem erro)");
    ASSERT_GT(d.MSGPA50_Id, 0);
    EXPECT_EQ(d.Serie, "    9");
    // The counter starts at 40, so the next number is 41, filled with zeros to ten digits. The
    // counter's series '9' likewise comes back filled with blanks to five characters.
    EXPECT_EQ(d.Bilhete, "0000000041");
    EXPECT_EQ(Reserva(d.MSGPA50_Id),
              "00001|00001|RESERVA|[    9]|0000000041|1001|1001|2027-03-01|08:00:00|2027-03-01|08:00:00|1|06|02|0002|0005|"
              "0002|0005|123.4500|1.5000|5.0000|0.5000|2.0000|0.0000|0.0000|0002|S0001|04|N|LUCIA RESERVA|12.345.678-9|SSP|"
              "11 5555-0000|2027-02-20 14:30:00|14:30:00|NULL|NULL");
    // The person and passenger data live in the complement row, tied to the reservation by
    // MSGPA50_Id. Passenger id and birth date were not set in the detail, and must arrive as NULL
    // rather than as 0 or a zero date.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Pessoa_Id, IFNULL(Passageiro_Id, 'NULL'), IFNULL(PassageiroDataNascimento, 'NULL'))"
                        " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(d.MSGPA50_Id)),
              "70|NULL|NULL");
    // 95001 turns from N to S, the new record is N, and 95004 on seat 04 keeps its status.
    EXPECT_EQ(Situacoes(), "95001:S|95004:N|" + std::to_string(d.MSGPA50_Id) + ":N");
    // The link names the new reservation, not the id 0 of a record not yet written.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('>', Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) FROM MyOrb.PassagemVinculo"),
              (V{"95001>" + std::to_string(d.MSGPA50_Id) + ">6"}));
    // The note is filed under the old ticket 0000000007, while its text names the new one,
    // 0000000041. A result of 0 from rfind(text, 0) means "starts with"; the date and time that
    // follow change with each run, so the check resumes after them.
    const std::string nota = ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cBilhet = '0000000007'");
    EXPECT_EQ(nota.rfind("Operação.....: Substituição de reserva\r\nData e hora..: ", 0), 0u) << nota;
    EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: 0002\r\nUsuário......: S0001\r\nEmpresa......: 00001\r\n"
                        "Modelo.......: RESERVA\r\nSérie........: 9\r\nBilhete......: 0000000041"),
              std::string::npos)
        << nota;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "0");
}

TEST_F(Reservas, WhatTheRecordStoresOfTheDetail)
{
    struct Caso {
        const char* nome;
        // Applied to a fresh Detalhe just before the call, so each case states only its difference
        // from the standard reservation.
        std::function<void(TDetalhePassagem&)> ajuste;
        const char* esperado; // NumAlp|Tipo|Passageiro_Id|PassageiroDataNascimento
    } casos[] = {
        {"no voucher, no benefit", [](TDetalhePassagem& d) { d.NumAlp = 0; }, "NULL|NULL|NULL|NULL"},
        {"a voucher number", [](TDetalhePassagem& d) { d.NumAlp = 8123; }, "8123|NULL|NULL|NULL"},
        {"senior, also on a connection leg", [](TDetalhePassagem& d) { d.MelhorIdade = d.TipoHorarioConexao = true; },
         "NULL|5|NULL|NULL"},
        {"a connection leg", [](TDetalhePassagem& d) { d.TipoHorarioConexao = true; }, "NULL|9|NULL|NULL"},
        {"a passenger with a birth date",
         [](TDetalhePassagem& d) {
             // The birth date carries a time of 10:00 on purpose: the stored value must be the
             // bare date 1950-06-01.
             d.Passageiro_Id = 71;
             d.PassageiroDataNascimento = rtl::TDateTime(rtl::EncodeDate(1950, 6, 1) + rtl::EncodeTime(10, 0, 0, 0));
         },
         "NULL|NULL|71|1950-06-01"},
        // Not a tele-sale of a voucher: the client's fare, also with a partial senior benefit.
        {"partial senior, not priced", [](TDetalhePassagem& d) { d.MarcacaoIdosoParcial = true; }, "NULL|NULL|NULL|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kReservas);
        // Seat 03 has no older record in kReservas and no lock is passed, so nothing but the
        // stored values can differ between the cases.
        TDetalhePassagem d = Detalhe("03");
        c.ajuste(d);
        ASSERT_EQ(Confirmar(d, &d), "(sem erro)");
        // The inner join also demands the complement row: without it the query would return no row
        // and the comparison would fail. NumAlp 0 is expected as NULL, and a senior on a
        // connection leg as Tipo 5, the benefit winning over the 9 of the connection.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(P.NumAlp, 'NULL'), IFNULL(P.Tipo, 'NULL'),"
                            " IFNULL(C.Passageiro_Id, 'NULL'), IFNULL(C.PassageiroDataNascimento, 'NULL'))"
                            " FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id WHERE P.Id = " +
                            std::to_string(d.MSGPA50_Id)),
                  c.esperado);
        EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(d.MSGPA50_Id)), "123.4500");
    }
}

// Which older records of the seat a reservation retires: the reservations in force whose travel has
// not passed at the boarding agency, or that belong to a pre-paid voucher whose vehicle has not been
// typed in there; a "01" of the reservation numbering RESERVA/99999 counts as one.
TEST_F(Reservas, TheReservationsRetiredAreTheValidOnesOfTheSeat)
{
    struct Caso {
        const char* nome;
        const char* sql; // the older record 95010 of seat 03, and what goes with it
        // Expected SitBilh of record 95010 afterwards: S when it is retired, N when it stays as it
        // was.
        const char* situacao;
    } casos[] = {
        {"in force", "'RESERVA', '    9', '04', '2027-03-01', '08:00'", "S"},
        {"travel passed", "'RESERVA', '    9', '04', '2020-01-01', '08:00'", "N"},
        {"no travel date", "'RESERVA', '    9', '04', NULL, '08:00'", "N"},
        {"RESERVA/99999 of type 01", "'   RESERVA', '99999', '01', '2027-03-01', '08:00'", "S"},
        {"another model of type 01", "'       BPE', '99999', '01', '2027-03-01', '08:00'", "N"},
        {"travel passed, a voucher's reservation",
         "'RESERVA', '    9', '04', '2020-01-01', '08:00'); INSERT INTO ALPPassagemReserva (MSGPA50_Id) VALUES (95010", "S"},
        {"travel passed, the voucher's tie cancelled",
         "'RESERVA', '    9', '04', '2020-01-01', '08:00');"
         " INSERT INTO ALPPassagemReserva (MSGPA50_Id, Cancelada) VALUES (95010, 1", "N"},
        {"travel passed, a voucher's reservation whose vehicle was typed in",
         "'RESERVA', '    9', '04', '2020-01-01', '08:00'); INSERT INTO ALPPassagemReserva (MSGPA50_Id) VALUES (95010);"
         " INSERT INTO CarroTransito (ViagemItem_Id) VALUES (111", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kReservas);
        // c.sql is pasted in after the three fixed values, and the closing parenthesis is added
        // here. A case may therefore close the first INSERT itself and begin another, leaving that
        // one open: the voucher case ends in "VALUES (95010" and gets its ")" from this line.
        ExecRaw(std::string("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, TipoBilh, Viagem, HorPart"
                            ") VALUES (95010, '00001', '00001', ") +
                c.sql + ")");
        // Fills in the seat's key and the status that all cases share, so that a case lists just
        // model, series, type, travel date and time.
        ExecRaw("UPDATE MyOrb.MSGPA50 SET CodLin = '1001', Saida = '2027-03-01', HorInic = '08:00', Sentido = '1',"
                " CodEmb = '0002', Desemb = '0005', Poltrona = '03', SitBilh = 'N', Bilhete = '0000000010' WHERE Id = 95010");
        TDetalhePassagem d = Detalhe("03");
        // SubstituirReserva is called without ConfirmarReserva, so no number is taken and no
        // record written. The detail needs the series and number of an existing record for the
        // link to have a target.
        d.Serie = "    9";
        d.Bilhete = "0000000007"; // the identity of 95001: the link names it
        vendas.SubstituirReserva(d, nullptr);
        EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 95010"), c.situacao);
        // Status and link must go together: one link of type 6 when 95010 was retired, none when
        // it was left alone.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 95010 AND"
                            " Passagem_Id_Vinculada = 95001 AND Tipo = 6"),
                  std::string(c.situacao) == "S" ? "1" : "0");
    }
    // Another seat, boarding or direction is not the seat's.
    ExecRaw(kReservas);
    TDetalhePassagem d = Detalhe("02");
    // Desemb alone differs from 95001 here, 0041 against 0005, and that is enough to leave the
    // reservation in force.
    d.Desemb = "0041";
    vendas.SubstituirReserva(d, nullptr);
    EXPECT_EQ(Situacoes(), "95001:N|95004:N");
}

// A failure anywhere undoes the whole reservation: the older reservation stays in force, no record,
// no number taken, and the seat lock is kept.
TEST_F(Reservas, AFailureLeavesTheOlderReservationTheCounterAndTheLockAsTheyWere)
{
    struct Caso {
        const char* nome;
        std::function<void(TDetalhePassagem&)> ajuste;
        const char* inicio; // how the message begins
    } casos[] = {
        {"the schedule refuses first", [](TDetalhePassagem& d) { d.HorInic = rtl::EncodeTime(9, 0, 0, 0); },
         "5219 ConfirmarReserva - Horário não cadastrado. Exception"},
        {"the seat is sold on the leg", [](TDetalhePassagem& d) { d.Poltrona = "04"; },
         "5219 ConfirmarReserva - Poltrona 4 já vendida neste trecho. Exception"},
        {"the record cannot be written", [](TDetalhePassagem& d) { d.NomePass = std::string(80, 'X'); },
         "5219 ConfirmarReserva - não foi possível salvar a reserva:Data too long for column 'NomePass'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kReservas);
        // Passing lock 951 gives the lock count below its meaning: the first test shows that a
        // reservation which succeeds with this lock removes it, so finding it still there proves
        // the undo.
        TDetalhePassagem d = Detalhe("02", 951);
        c.ajuste(d);
        const std::string erro = Confirmar(d);
        EXPECT_EQ(erro.rfind(c.inicio, 0), 0u) << erro;
        EXPECT_EQ(Situacoes(), "95001:N|95004:N");
        // Reads in order: links, notes, seat locks, last number. "0|0|1|40" is exactly the state
        // after kReservas.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.PassagemVinculo), '|',"
                            " (SELECT COUNT(*) FROM MyOrb.MSATA63), '|', (SELECT COUNT(*) FROM MyOrb.MSGPA90), '|',"
                            " (SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '0002'))"),
                  "0|0|1|40");
    }
}

TEST_F(Reservas, SessionsReservingOneSeatAtOnceLeaveOneReservationInForce)
{
    // Seat 05 starts empty, so the first of the eight sessions to get through retires nothing and
    // each of the other seven retires one: 1 record N, 7 records S and 7 links.
    constexpr int n = 8;
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "reserva", [](TSMVendas& v, int i) {
        auto d = std::make_shared<TDetalhePassagem>(Detalhe("05"));
        d->NomePass = "PASSAGEIRO " + std::to_string(i);
        v.ConfirmarReserva(d);
    });
    // Each waits for the one before, sees its reservation and retires it: all succeed, one stays.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), std::string("(sem erro)")), n);
    // A comparison counts as 1 or 0 in MySQL, so each SUM is the number of records with that
    // status.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(SUM(SitBilh = 'N'), '|', SUM(SitBilh = 'S')) FROM MyOrb.MSGPA50 WHERE Poltrona = '05'"),
              "1|" + std::to_string(n - 1));
    // The condition on Passagem_Id_Vinculada leaves out links to id 0, so a link made before the
    // new record had its id would lower the count.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 6 AND Passagem_Id_Vinculada > 0"),
              std::to_string(n - 1));
}
