// Transfer and re-marking of sold tickets onto trip 11 (TransferenciaDados.h): what moves and what
// stays, the history note, the seat lock consumed, the linked ticket, the BPe seat-change event, the
// fare floor, the refusals and the rollback of a batch.
#include "host/uEventoBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/db/transferencia/TransferenciaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace transferencia;

namespace {

// Runs the transfer and the re-marking against a real database and compares text snapshots of the
// ticket, its locks and its history notes. The fixture's SetUp resets the tables and installs a
// BPe hook that records seat-change events in one shared, mutex-guarded list. Transferir and
// Remarcar turn an exception into its message, with "(sem erro)" for success, so a refusal is
// checked like a plain value. Viagem reads what a move changes and Mantido what it must keep.
// Tests that loop over cases call SetUp again themselves, so it has to be repeatable within one
// test.
struct Eventos {
    // Guards enviados; the hook, SetUp and Enviados take it before touching the list.
    std::mutex m;
    std::vector<std::string> enviados;
};
// The list is a function-local static that outlives the fixture objects, so events from one test
// would show up in the next if SetUp did not clear it.
Eventos& EventosBPe()
{
    static Eventos e;
    return e;
}
// Returns a copy made under the lock, so a test can compare it without holding the mutex.
std::vector<std::string> Enviados()
{
    std::lock_guard<std::mutex> l(EventosBPe().m);
    return EventosBPe().enviados;
}

class Transferencia : public fastconf::FixtureFast {
protected:
    // The base fixture builds its network and tables first, then kLimpar adjusts them: it sets the
    // fare back to 100.00 and the vehicle category to '06'. Changes a case makes to these must
    // therefore come after SetUp.
    void SetUp() override
    {
        FixtureFast::SetUp();
        ExecRaw(kLimpar);
        {
            // The inner block releases the mutex before the hook is installed. The hook locks the
            // same mutex, which is not recursive.
            std::lock_guard<std::mutex> l(EventosBPe().m);
            EventosBPe().enviados.clear();
        }
        // Only the third hook is set. It records ticket id and seat as "9830001:4" and captures
        // nothing, so it holds no pointer to a fixture that may be gone by the time it runs.
        host::DefinirEventosBPe({nullptr, nullptr, [](const std::shared_ptr<TSessao>&, std::int32_t id, std::int32_t p) {
                                     std::lock_guard<std::mutex> l(EventosBPe().m);
                                     EventosBPe().enviados.push_back(std::to_string(id) + ":" + std::to_string(p));
                                 }});
    }
    void TearDown() override
    {
        host::DefinirEventosBPe({});
        // The fare floor cases set this category to '02' or '07'; putting '06' back keeps the last
        // case from leaking into later tests.
        ExecRaw("UPDATE TipoVeiculo SET CategoriaSAT = '06' WHERE Id = 1");
    }

    // By default the travel date is zero and the sale date is 1 February 2027, so the fare is
    // looked up by the sale date.
    std::string Transferir(const rtl::Variant& pacote, bool tarifaMaior = false, bool parcial = false,
                           rtl::TDateTime dataViagem = {}, rtl::TDateTime dataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 2, 1)),
                           const std::string& autorizacao = "")
    {
        return Mensagem([&] {
            vendas.ConfirmarOperacaoTransferirPassagem(pacote, Sessao(), tarifaMaior, parcial, dataViagem, dataVenda,
                                                       autorizacao);
        });
    }
    // The fare flags stay false and both dates zero; only the packet and the authorisation vary in
    // the re-marking tests.
    std::string Remarcar(const rtl::Variant& pacote, const std::string& autorizacao = "")
    {
        return Mensagem([&] {
            vendas.ConfirmarOperacaoRemarcarPassagem(pacote, Sessao(), false, false, {}, {}, autorizacao);
        });
    }

    // One object serves the successive calls of a test, including the cases of a loop.
    TSMVendas vendas;
};

// What Viagem returns for a ticket as Vender writes it: old trip, seat 07, agent 9999, original
// passenger. Refusal tests compare with it to show that nothing moved.
const std::string kAntes = "00001|1001|1001|1|06|2027-02-26|10:00:00|2027-02-26|10:00:00|0002|0005|0002|0005|07|9999|"
                           "Joana Prado|998877|SSP|11 4000-0000";
// The same fields after the move, with seat 04 and the session's agent 1234. It ends in a
// separator so that a test can append the passenger, which differs between a ticket and its
// child-seat ticket.
const std::string kTrecho = "00001|1001|1001|1|06|2027-03-01|08:00:00|2027-03-01|08:00:00|0002|0005|0002|0005|04|1234|";
// The end of a history note. The old departure is written with seconds and the new one without,
// and the last line has no line break after it, because the text is matched against the very end
// of the note.
const std::string kDePara = "  DE\r\n"
                            "Linha........: 1001 - Tietê x Belo Horizonte\r\n"
                            "Sentido......: Ida     Poltrona.....: 07\r\n"
                            "Saída em.....: 26/02/2027 às 10:00:00\r\n"
                            "Embarque.....: 0002\r\n"
                            "Desembarque..: 0005\r\n"
                            "  PARA\r\n"
                            "Linha........: 1001 - Tietê x Belo Horizonte\r\n"
                            "Sentido......: Ida     Poltrona.....: 04\r\n"
                            "Saída em.....: 01/03/2027 às 08:00\r\n"
                            "Embarque.....: 0002\r\n"
                            "Desembarque..: 0005";

// Joins the notes of a ticket number with '#', so a second note would break the comparison, and
// gives an empty string when there is none. The number is stored padded to ten digits: 101 is
// looked up as 0000000101.
std::string Notas(int numero)
{
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(MOP ORDER BY Id SEPARATOR '#'), '') FROM MyOrb.MSATA63 WHERE CBILHET = '" +
                     Pad(std::to_string(numero), 10, '0') + "'");
}
// The ids of the locks still in the table, across trips and sellers; an empty string means that
// none is left.
std::string Travas() { return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(Id ORDER BY Id), '') FROM MyOrb.MSGPA90"); }

}  // namespace

// Both methods: the ticket takes the new trip, seat, agent and passenger and keeps everything else; its
// child-seat ticket takes trip and seat and keeps its passenger; one note on each with the requested
// ticket's old trip; the lock is consumed; only the transferred BPe ticket gets a seat-change event.
TEST_F(Transferencia, TheTicketAndItsLinkedTicketMoveOntoTheMarkedSeat)
{
    for (const bool transferencia : {true, false}) {
        SCOPED_TRACE(transferencia ? "transfer" : "re-marking");
        SetUp();
        Vender({});
        // The linked ticket has its own passenger name, which shows that the request's passenger
        // data goes to the requested ticket alone. The request does not mention this ticket: it
        // moves only through the link of type 2.
        Vender({.id = 9830002, .numero = 102, .tipo = "02", .nome = "Pedro Prado"});
        ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
                " VALUES (9830001, 9830002, 2)");
        passetest::Semaforo(9830041, 4);
        // Taken before the call, so the later comparison needs no fixed text for the fields that
        // stay.
        const std::string mantido = Mantido(9830001) + "#" + Mantido(9830002);
        const rtl::Variant pacote = Pacote({Linha()});
        ASSERT_EQ(transferencia ? Transferir(pacote, false, false, {}, rtl::TDateTime(rtl::EncodeDate(2027, 2, 1)), "Gerente 77")
                                : Remarcar(pacote, "Gerente 77"),
                  "(sem erro)");
        EXPECT_EQ(Viagem(9830001), kTrecho + "Marta Souza|123456|SSP-SP|11 5555-0101");
        EXPECT_EQ(Viagem(9830002), kTrecho + "Pedro Prado|998877|SSP|11 4000-0000");
        EXPECT_EQ(Mantido(9830001) + "#" + Mantido(9830002), mantido);
        // One lock covers both tickets, since they share seat 4.
        EXPECT_EQ(Travas(), "");
        // The note is checked by its beginning and its end; what stands between the two is not
        // compared.
        const std::string cabeca = std::string("Operação.....: ") +
                                   (transferencia ? "Transferência" : "Remarcação de passagem") +
                                   "\r\nAutorização..: Gerente 77\r\nSeccionamento: 0002 - Tietê\r\nUsuário......: 1234 - Ana\r\n";
        for (int numero : {101, 102}) {
            const std::string nota = Notas(numero);
            EXPECT_EQ(nota.substr(0, cabeca.size()), cabeca) << numero;
            // Must stop the test here: with a shorter note the unsigned subtraction below would
            // wrap around and substr would throw.
            ASSERT_GE(nota.size(), kDePara.size());
            EXPECT_EQ(nota.substr(nota.size() - kDePara.size()), kDePara) << numero;
        }
        EXPECT_EQ(Enviados(), transferencia ? std::vector<std::string>{"9830001:4"} : std::vector<std::string>{});
    }
}

// The fare floor of the transfer against a fare of 100.00 (100.01 where said) and no discount rule.
TEST_F(Transferencia, TheFareFloorOfATransfer)
{
    const std::string abaixo = "3488 ConfirmarOperacaoTransferirPassagem - A tarifa da passagem 101 está menor que o "
                               "mínimo permitido para este horário. Exception";
    // Cases use designated initialisers, so an entry names only what differs from an accepted
    // transfer of a 100.00 ticket against a 100.00 fare.
    struct Caso {
        const char* nome;
        Bilhete bilhete;
        // Lifts the floor: a ticket of 10.00 is accepted against a fare of 100.00.
        bool tarifaMaior = false;
        // Halves the floor before the paid fare is compared with it.
        bool parcial = false;
        bool ro = false;                 // the new leg lies in Rondônia
        // Set on the vehicle type and sent in the request as well, so the two agree. In Rondônia a
        // 10.00 ticket passes from 01 to 02 and from 07 to 07, but from 01 to 07 it is held to the
        // floor.
        const char* categoriaViagem = "06";
        const char* valorTarifa = "100.00";
        // Types '10' and '11' escape the floor only with a fare of 0: at 50.00 they are refused,
        // while type '05' passes at 10.00.
        bool aceita = true;
    } casos[] = {
        {.nome = "paid below the floor", .bilhete = {.tarifa = "99.99"}, .aceita = false},
        {.nome = "paid equal to the floor", .bilhete = {.tarifa = "100.00"}},
        {.nome = "the caller may move to a dearer trip", .bilhete = {.tarifa = "10.00"}, .tarifaMaior = true},
        {.nome = "youth ticket with fare 0", .bilhete = {.tipo = "10", .tarifa = "0"}},
        {.nome = "youth ticket with a fare", .bilhete = {.tipo = "10", .tarifa = "50.00"}, .aceita = false},
        {.nome = "elderly ticket with fare 0", .bilhete = {.tipo = "11", .tarifa = "0"}},
        {.nome = "elderly ticket with a fare", .bilhete = {.tipo = "11", .tarifa = "50.00"}, .aceita = false},
        {.nome = "an exempt type", .bilhete = {.tipo = "05", .tarifa = "10.00"}},
        {.nome = "CONEXAO in lower case with blanks", .bilhete = {.modelo = " conexao ", .tarifa = "10.00"}},
        {.nome = "a courtesy model", .bilhete = {.modelo = "CORTESIA", .tarifa = "10.00"}},
        {.nome = "RO: category 01 to 02", .bilhete = {.tarifa = "10.00", .categoria = "01"}, .ro = true, .categoriaViagem = "02"},
        {.nome = "RO: category 01 to 07", .bilhete = {.tarifa = "10.00", .categoria = "01"}, .ro = true, .categoriaViagem = "07",
         .aceita = false},
        {.nome = "RO: category 07 to 07", .bilhete = {.tarifa = "10.00", .categoria = "07"}, .ro = true, .categoriaViagem = "07"},
        // Half of 100.01 is 50.005: the floor rounds it half away from zero to 50.01.
        {.nome = "half fare: paid equal to the floor", .bilhete = {.tarifa = "50.01"}, .parcial = true, .valorTarifa = "100.01"},
        {.nome = "half fare: one cent below", .bilhete = {.tarifa = "50.00"}, .parcial = true, .valorTarifa = "100.01", .aceita = false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // Has to follow SetUp, which puts the fare and the category back to their defaults.
        ExecRaw(std::string("UPDATE Tarifa SET Valor = ") + c.valorTarifa + ";"
                " UPDATE TipoVeiculo SET CategoriaSAT = '" + c.categoriaViagem + "' WHERE Id = 1");
        // Moves both ends of the fare's leg, stops 2 and 5, into the state. The rows are deleted
        // before they are inserted so that the setup can run again for the next such case without
        // a duplicate id.
        if (c.ro)
            ExecRaw("DELETE FROM UF WHERE Id = 11; DELETE FROM Localidade WHERE Id = 53;"
                    " INSERT INTO UF (Id, Nome, Sigla) VALUES (11, 'Rondônia', 'RO');"
                    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (53, 'Porto Velho', 11);"
                    " UPDATE Seccionamento SET Localidade_Id = 53 WHERE Id IN (2, 5)");
        Vender(c.bilhete);
        passetest::Semaforo(9830041, 4);
        // The model is sent exactly as the case spells it, blanks and lower case included, so the
        // lookup of the ticket has to cope with that form too.
        const std::string r = Transferir(
            Pacote({Linha({{"Bilhete_Modelo", c.bilhete.modelo}, {"Categoria_Codigo", c.categoriaViagem}})}),
            c.tarifaMaior, c.parcial);
        EXPECT_EQ(r, c.aceita ? "(sem erro)" : abaixo);
        // An accepted transfer consumes the lock; a refused one leaves it for another try.
        EXPECT_EQ(Travas(), c.aceita ? "" : "9830041");
    }
}

// With DataViagem zero the sale date dates the fare: a sale before the fare's validity finds none.
TEST_F(Transferencia, AZeroTravelDateTakesTheSaleDateForTheFare)
{
    for (const bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "sold before the fare's validity" : "sold within it");
        SetUp();
        Vender({});
        passetest::Semaforo(9830041, 4);
        // 1 June 2026 lies before the fare's validity and 1 February 2027 within it; nothing else
        // differs between the two runs.
        const rtl::TDateTime venda(rtl::EncodeDate(antes ? 2026 : 2027, antes ? 6 : 2, 1));
        const std::string r = Transferir(Pacote({Linha()}), false, false, rtl::TDateTime{}, venda);
        if (antes) {
            // A missing fare must stop the transfer with an error of its own. Were it taken as a
            // fare of zero, the floor would be zero and the ticket would move.
            EXPECT_EQ(r.rfind("3488 ConfirmarOperacaoTransferirPassagem - ", 0), 0u) << r;
            EXPECT_EQ(r.find("menor que o mínimo"), std::string::npos) << r;
            EXPECT_EQ(Viagem(9830001), kAntes);
        } else {
            EXPECT_EQ(r, "(sem erro)");
        }
    }
}

// The refusals, each leaving the ticket, the lock and the history as they were.
TEST_F(Transferencia, RefusalsLeaveTicketLockAndHistoryUntouched)
{
    struct Caso {
        const char* nome;
        bool transferencia;
        Bilhete bilhete;
        const char* sql; // before the call
        // Fields that replace those of the standard request row, such as ticket number 777 for a
        // ticket that was not sold.
        Valores linha;
        // Compared whole. The transfer puts "3488" and its method name before the text, while the
        // re-marking passes the same text on without them.
        const char* mensagem;
    } casos[] = {
        {"a ticket with travel insurance cannot be transferred", true, {},
         "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9830001, 9830009, 11)",
         {},
         "3488 ConfirmarOperacaoTransferirPassagem - Não é possível transferir a passagem!\r\nExiste um seguro viagem "
         "configurado para a passagem, use a devolução ou substituição de passagem. Exception"},
        {"an unknown ticket", true, {}, "", {{"Bilhete_Numero", 777}},
         "3488 ConfirmarOperacaoTransferirPassagem - Passagem não encontrada ou indisponível no sistema.\rEmpresa: "
         "00001\rModelo: BPE\rSérie: 1\rBilhete: 777 Exception"},
        {"an unknown ticket (re-marking)", false, {}, "", {{"Bilhete_Numero", 777}},
         "Passagem não encontrada ou indisponível no sistema.\rEmpresa: 00001\rModelo: BPE\rSérie: 1\rBilhete: 777 "
         "Exception"},
        {"an excess-baggage ticket cannot be re-marked", false, {.tipo = "13"}, "", {},
         "A passagem 101 não pode ser confirmada porque é de excesso de bagagem. Exception"},
        {"the seat sold meanwhile (transfer)", true, {},
         "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, CodLin, Sentido, Saida, HorInic, CodEmb,"
         " Desemb, Poltrona) VALUES (9830020, '00001', '       BPE', '    1', '0000000120', 'N', '1001', '1', '2027-03-01',"
         " '08:00:00', '0002', '0005', '04')",
         {}, "3488 ConfirmarOperacaoTransferirPassagem - Poltrona 4 já vendida neste trecho. Exception"},
        // The re-marking checks the seat too: its lock may be stale or another seat's.
        {"the seat sold meanwhile (re-marking)", false, {},
         "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, CodLin, Sentido, Saida, HorInic, CodEmb,"
         " Desemb, Poltrona) VALUES (9830020, '00001', '       BPE', '    1', '0000000120', 'N', '1001', '1', '2027-03-01',"
         " '08:00:00', '0002', '0005', '04')",
         {}, "Poltrona 4 já vendida neste trecho. Exception"},
        {"another seller's fresh lock on the seat (re-marking)", false, {},
         "INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona, dGrav,"
         " cHoraGr) VALUES (9830049, '0003', '5678', '1001', '2027-03-01', '08:00', '1', '0002', '0005', 4, CURRENT_DATE,"
         " CURRENT_TIME)",
         {}, "Poltrona 4 em marcação por outro vendedor neste trecho. Exception"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Vender(c.bilhete);
        passetest::Semaforo(9830041, 4);
        // Runs after the ticket and its lock exist, so the added link, sold seat or foreign lock
        // comes on top of an otherwise valid request.
        if (*c.sql) ExecRaw(c.sql);
        // Read after the case's SQL because one case adds a lock: there the list is
        // 9830041,9830049 and both must survive.
        const std::string travas = Travas();
        const rtl::Variant pacote = Pacote({Linha(c.linha)});
        EXPECT_EQ(c.transferencia ? Transferir(pacote) : Remarcar(pacote), c.mensagem);
        // Ticket 101 is checked even when the request names 777, so a refusal must not touch a
        // neighbouring ticket either.
        EXPECT_EQ(Viagem(9830001), kAntes);
        EXPECT_EQ(Travas(), travas);
        EXPECT_EQ(Notas(101), "");
    }
}

// The insurance refusal is the transfer's alone; a blocked trip is the re-marking's alone.
TEST_F(Transferencia, ReMarkingAcceptsAnInsuredTicketAndABlockedTrip)
{
    Vender({});
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9830001, 9830009, 11)");
    // The lock belongs to the session's own agency and agent and lies on the next day's trip, so
    // it matches the request and does not count as another seller's.
    ExecRaw("INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona,"
            " dGrav, cHoraGr) VALUES (9830042, '0002', '1234', '1001', '2027-03-02', '08:00', '1', '0002', '0005', 4,"
            " CURRENT_DATE, CURRENT_TIME)");
    const rtl::Variant bloqueada = Pacote({Linha({{"DataHoraSaida", Saida(2)}, {"DataHoraViagem", Saida(2)},
                                                  {"Semaforo_Id", 9830042}})});
    // The transfer goes first because its refusal leaves ticket and lock as they were, ready for
    // the re-marking with the same packet. Insurance and blocked trip both apply, so only the
    // common prefix is checked and not which of them was reported.
    const std::string transferida = Transferir(bloqueada);
    EXPECT_NE(transferida, "(sem erro)");
    EXPECT_EQ(transferida.rfind("3488 ConfirmarOperacaoTransferirPassagem - ", 0), 0u) << transferida;
    EXPECT_EQ(Remarcar(bloqueada), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Saida, ' ', Poltrona) FROM MyOrb.MSGPA50 WHERE Id = 9830001"), "2027-03-02 04");
}

// A batch whose second row fails leaves the first ticket on its old trip and both locks in place; the
// BPe event already sent for the first row stays sent. An empty packet changes nothing.
TEST_F(Transferencia, ABatchMovesWhollyOrNotAtAll)
{
    Vender({});
    // Type '13' makes the second row fail in the re-marking, after the first row has passed.
    Vender({.id = 9830002, .numero = 102, .tipo = "13"});
    passetest::Semaforo(9830041, 4);
    passetest::Semaforo(9830043, 5);
    const rtl::Variant pacote = Pacote({Linha(), Linha({{"Bilhete_Numero", 102}, {"Poltrona", 5}, {"Semaforo_Id", 9830043}})});
    // The message names ticket 102, which shows that the first row was accepted before the batch
    // failed.
    EXPECT_EQ(Remarcar(pacote), "A passagem 102 não pode ser confirmada porque é de excesso de bagagem. Exception");
    EXPECT_EQ(Viagem(9830001), kAntes);
    EXPECT_EQ(Travas(), "9830041,9830043");
    EXPECT_EQ(Notas(101), "");

    // Now the second row must fail in the transfer, so the ticket gets an ordinary type and an
    // insurance link. The packet can be reused because the failed re-marking changed neither
    // tickets nor locks.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '01' WHERE Id = 9830002;"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9830002, 9830009, 11)");
    EXPECT_NE(Transferir(pacote), "(sem erro)");
    EXPECT_EQ(Viagem(9830001), kAntes);
    EXPECT_EQ(Travas(), "9830041,9830043");
    // The single entry comes from the transfer; the re-marking before it sent none.
    EXPECT_EQ(Enviados(), std::vector<std::string>{"9830001:4"});

    // A packet without rows is a success, not an error, and consumes no lock.
    EXPECT_EQ(Transferir(Pacote({})), "(sem erro)");
    EXPECT_EQ(Remarcar(Pacote({})), "(sem erro)");
    EXPECT_EQ(Travas(), "9830041,9830043");
}

// Bad input: no session, a packet without a field, bytes that are no packet.
TEST_F(Transferencia, BadInputIsAPlainError)
{
    Vender({});
    passetest::Semaforo(9830041, 4);
    // Calls the method directly because the Transferir helper would supply a session.
    EXPECT_NE(Mensagem([&] {
                  vendas.ConfirmarOperacaoTransferirPassagem(Pacote({Linha()}), nullptr, false, false, {}, {}, "");
              }),
              "(sem erro)");
    // A well-formed packet with a row that names a real ticket but lacks the other fields the move
    // reads.
    data::TClientDataSet curto;
    curto.FieldDefs().Add("Bilhete_Numero", data::ftInteger);
    curto.CreateDataSet();
    curto.Append();
    curto.FieldByName("Bilhete_Numero").SetAsInteger(101);
    curto.Post();
    EXPECT_NE(Transferir(rtl::Variant(curto.Data())), "(sem erro)");
    // Bytes that cannot be read as a packet must end in an error too, here through the re-marking.
    EXPECT_NE(Remarcar(rtl::Variant(rtl::TBytes{1, 2, 3})), "(sem erro)");
    // Checked once after the three calls: none of them may have moved the ticket or used up its
    // lock.
    EXPECT_EQ(Viagem(9830001), kAntes);
    EXPECT_EQ(Travas(), "9830041");
}
