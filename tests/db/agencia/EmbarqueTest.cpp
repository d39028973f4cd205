// Agency boardings: opening, situations and closing, the release of lapsed locks, and the passenger
// list of a trip at an agency with its refusal once the boarding is closed.
#include "common/uTipo.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/agencia/AgenciaFixture.h"

#include <utility>
#include <vector>

using namespace korvane::test;
using namespace agenciatest;

namespace {

// The tests compare the whole text, so both \r breaks and the accents must match what
// ConsultaEmbarqueAgencia raises, character by character.
const char* const kFechado = "Confirmação de embarque não disponível!\r\rEmbarque já fechado!";

// The values of one column over the list's rows ("NULL" for a null).
std::vector<std::string> Coluna(data::TClientDataSet& cds, const char* campo)
{
    // Moves the cursor of the caller's dataset and leaves it at the end, so call First again
    // before reading fields. Rows keep the dataset's order, which lets one comparison check both
    // the selection and the sort. An empty dataset gives an empty vector, and a null stays
    // distinct from an empty string.
    std::vector<std::string> v;
    for (cds.First(); !cds.Eof(); cds.Next())
        v.push_back(cds.FieldByName(campo).IsNull() ? "NULL" : cds.FieldByName(campo).AsString());
    return v;
}

using Embarques = AgenciaDb;

} // namespace

TEST_F(Embarques, OpenRecordAndCloseABoarding)
{
    // Agency 8 and user 81 are read back below: 8 picks the local time for the opening, 81 must
    // land in UsuarioAbertura_Id.
    const std::int32_t id = agencia.GravarEmbarque(8, 1000, 81);
    EXPECT_GT(id, 0);
    // Expects consecutive keys, so nothing else may insert boardings between the two calls. The
    // rest of the test works on the first boarding, which is why its queries filter by Id.
    EXPECT_EQ(agencia.GravarEmbarque(8, 1000, 81), id + 1); // nothing stops a second one
    const std::string e = std::to_string(id);
    // Opening and situation times are Manaus's local time, not the database clock.
    EXPECT_EQ(ScalarRaw("SELECT ABS(TIMESTAMPDIFF(SECOND, DataHoraAbertura, Func_HoraLocalSecc(8, NOW()))) < 5"
                        " AND Tipo = 'Agência' AND UsuarioAbertura_Id = 81 FROM Embarque WHERE Id = " + e),
              "1");
    // The call passes no note and no time; the method supplies the fixed Obs text and the agency's
    // local time itself. The time check yields 1 when the stored value is within five seconds of
    // that local time, which gives the final "|1".
    agencia.GravarEmbarqueSituacao(id, 81, "Bloqueado");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Situacao, '|', Obs, '|', Usuario_Id, '|',"
                        " ABS(TIMESTAMPDIFF(SECOND, DataHoraRegistro, Func_HoraLocalSecc(8, NOW()))) < 5)"
                        " FROM EmbarqueSituacao WHERE Embarque_Id = " + e),
              "Bloqueado|Gerado automaticamente pelo ZGV XE.|81|1");
    // An id of zero counts as not informed. The boarding and the user are each checked with a
    // message of their own.
    EXPECT_EQ(Mensagem([&] { agencia.GravarEmbarqueSituacao(0, 81, "Pendente"); }),
              "Erro ao gravar situação do embarque, o ID do embarque deve ser informado!");
    EXPECT_EQ(Mensagem([&] { agencia.GravarEmbarqueSituacao(id, 0, "Pendente"); }),
              "Erro ao gravar situação do embarque, o ID do usuário deve ser informado!");
    // Counts the whole table: the single row is the one from the valid call, so both refused calls
    // must have stopped before inserting anything.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EmbarqueSituacao"), "1");

    // User 80 closes what user 81 opened, so a mix-up of the opening and closing columns would
    // show. The closing time is compared with the database's NOW(), unlike the opening time, which
    // was compared with agency 8's local time.
    agencia.FecharEmbarque(id, 80);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(UsuarioFechamento_Id, '|', ABS(TIMESTAMPDIFF(SECOND, DataHoraFechamento, NOW())) < 5)"
                        " FROM Embarque WHERE Id = " + e),
              "80|1");
    // There is no expectation on this call: the test passes as long as no exception escapes from
    // it.
    agencia.FecharEmbarque(999999, 80); // no such boarding: nothing happens
}

TEST_F(Embarques, AClosedBoardingRefusesUsersWithoutThePermission)
{
    // One ticket is enough: every call that is let through below must list exactly this passenger.
    Bilhete(1, "0002", "01");
    ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, DataHoraFechamento) VALUES (5, 3, 1000, NOW())");
    // A closed boarding at another agency does not concern 0002.
    EXPECT_EQ(Abrir(agencia.ConsultaEmbarqueAgencia(Pedido("0002", 81)))->RecordCount(), 1);

    // Boarding 7 is open and has the higher Id, yet user 81 is still refused: one closed boarding
    // of the trip at the agency is enough, and a later open one does not lift the refusal.
    ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, DataHoraFechamento) VALUES (6, 2, 1000, NOW()),"
            " (7, 2, 1000, NULL)"); // closed, then a newer open one
    // The refusal comes from the call itself, before any dataset is opened, so Abrir is not needed
    // here. User 80 gets through on the same data, so the user alone decides.
    EXPECT_EQ(Mensagem([&] { agencia.ConsultaEmbarqueAgencia(Pedido("0002", 81)); }), kFechado);
    EXPECT_EQ(Abrir(agencia.ConsultaEmbarqueAgencia(Pedido("0002", 80)))->RecordCount(), 1);
    // The baggage screen's list is never refused.
    EXPECT_EQ(Abrir(agencia.ConsultaEmbarqueAgenciaBagagem(Pedido("0002", 81)))->RecordCount(), 1);
    // A user without a profile gets the permission check's message.
    EXPECT_EQ(Mensagem([&] { agencia.ConsultaEmbarqueAgencia(Pedido("0002", 99)); }),
              "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");
}

TEST_F(Embarques, TheListShowsTicketsOfTheTripAtTheAgencyOnly)
{
    // Arguments are ticket id, boarding agency, seat and column overrides. Override values are
    // pasted as SQL expressions, so text needs its own inner quotes ("'C'") while CURRENT_DATE +
    // INTERVAL 1 DAY goes in bare.
    Bilhete(1, "0002", "07");
    Bilhete(2, "0002", "03");
    Bilhete(3, "0002", ""); // released seat: listed first
    Bilhete(4, "0003", "04"); // another agency
    Bilhete(5, "0002", "05", {{"SitBilh", "'C'"}});
    // Tickets 10 to 15 take their id as seat and differ from a listed ticket by TipoBilh, so the
    // type is what keeps them off the list.
    int id = 10;
    for (const char* tipo : {"04", "08", "13", "24", "25", "27"}) {
        Bilhete(id, "0002", std::to_string(id), {{"TipoBilh", std::string("'") + tipo + "'"}});
        ++id;
    }
    Bilhete(20, "0002", "20", {{"Sentido", "'2'"}}); // the return trip
    Bilhete(21, "0002", "21", {{"Saida", "CURRENT_DATE + INTERVAL 1 DAY"}});
    Bilhete(22, "0002", "22", {{"TipoBilh", "'02'"}}); // any other type is listed

    auto cds = Abrir(agencia.ConsultaEmbarqueAgencia(Pedido("0002", 80)));
    // The order is by seat, not by id: blank (3), "03" (2), "07" (1), "22" (22).
    EXPECT_EQ(Coluna(*cds, "Id"), (std::vector<std::string>{"3", "2", "1", "22"}));

    // The same request object is changed and sent twice. Both "Volta" and an empty direction
    // select Sentido '2', so a request that leaves the direction empty gets the return trip, not
    // both directions.
    auto volta = Pedido("0002", 80);
    for (const char* sentido : {"Volta", ""}) {
        volta->Horario_Sentido = sentido;
        EXPECT_EQ(Coluna(*Abrir(agencia.ConsultaEmbarqueAgencia(volta)), "Id"), (std::vector<std::string>{"20"})) << sentido;
    }
}

TEST_F(Embarques, AReleasedSeatComesFromTheTicketsHistory)
{
    // Ids must run from 1 without gaps, because the check below finds the expected seat at
    // casos[id - 1].
    struct Caso {
        int id;
        const char* mop; // the history note; nullptr for none
        const char* poltrona;
    } casos[] = {
        {1, "Operação: Passagem desmarcada por AGENTE FILA - BPE\r\nPoltrona: 11", "11"},
        {2, "Operação.....: Ajuste para embarque não realizado\r\nPoltrona.....: 12", "12"},
        {3, "Operação.....: Embarque não realizado\r\nPoltrona.....: 13", "13"},
        {4, "Operação.....: Desmarcação (não embarcada)\r\nPoltrona.....: 14", "14"},
        {5, "Operação.....: Venda\r\nPoltrona.....: 15", "NULL"}, // another operation records no seat
        {6, nullptr, "NULL"},
    };
    // Each ticket has a blank seat, and its note is tied to it by company, model, series and
    // number: id 3 becomes '0000000003'.
    for (const Caso& c : casos) {
        Bilhete(c.id, "0002", "");
        // Ticket 6 gets no history row at all, which separates "no history" from ticket 5's
        // "history of another operation". Both must end with a null seat.
        if (c.mop)
            ExecRaw("INSERT INTO MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, MOP) VALUES ('00001', '       BPE',"
                    " '    1', LPAD(" + std::to_string(c.id) + ", 10, '0'), '01', " + QuotedRaw(c.mop) + ")",
                    "MyOrb");
    }
    // A ticket that keeps its seat shows it, whatever its history.
    Bilhete(7, "0002", "07");
    // The note uses one of the operations that do give back a seat and names seat 30, so reading
    // "07" below proves that the ticket's own seat wins.
    ExecRaw("INSERT INTO MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, MOP) VALUES ('00001', '       BPE', '    1',"
            " '0000000007', 'Operação.....: Embarque não realizado\r\nPoltrona.....: 30')", "MyOrb");
    auto cds = Abrir(agencia.ConsultaEmbarqueAgencia(Pedido("0002", 80)));
    for (cds->First(); !cds->Eof(); cds->Next()) {
        const int id = cds->FieldByName("Id").AsInteger();
        SCOPED_TRACE(id);
        const std::string poltrona = cds->FieldByName("Poltrona").IsNull() ? "NULL" : cds->FieldByName("Poltrona").AsString();
        // Ticket 7 has to be handled before the lookup: casos has six entries, so casos[6] would
        // be out of range.
        if (id == 7) {
            EXPECT_EQ(poltrona, "07");
            EXPECT_EQ(cds->FieldByName("ComoNaoEmbarcada").AsInteger(), 0);
            continue;
        }
        EXPECT_EQ(poltrona, casos[id - 1].poltrona);
        // Passagem_Poltrona is the ticket's own seat and stays null here, even when Poltrona was
        // filled from the history.
        EXPECT_TRUE(cds->FieldByName("Passagem_Poltrona").IsNull());
        // Tickets 5 and 6 are flagged too, although no seat was recovered for them: the blank seat
        // sets the flag, not the note.
        EXPECT_EQ(cds->FieldByName("ComoNaoEmbarcada").AsInteger(), 1);
    }
    // Without this count the loop would also pass on an empty or shortened list.
    EXPECT_EQ(cds->RecordCount(), 7);
}

TEST_F(Embarques, TheBoardingStateOfEachPassenger)
{
    // The name is stored in lower case to show that the list returns it in capitals.
    Bilhete(1, "0002", "01", {{"NomePass", "'ana lima'"}, {"Desemb", "'0003'"}}); // boarded here
    Bilhete(2, "0002", "02"); // its voucher (ticket 9, type-10 link) boarded in an app boarding
    Bilhete(3, "0002", "03"); // not boarded, checked in on the web
    Bilhete(9, "0003", "09");
    // Ticket 2 has no boarding item; its link to ticket 9 leads to boarding 42 at agency 3. Ticket
    // 3 reaches its check-in through itinerary 5. Situation 4 is dated with agency 2's current
    // local time because the list call releases lapsed locks first: an old 'Bloqueado' would come
    // back as 'Pendente'.
    ExecRaw(R"SQL(
INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, Tipo) VALUES (40, 2, 1000, 'Agência'), (41, 2, 1000, 'Agência'),
  (42, 3, 1000, 'App');
INSERT INTO EmbarqueItem (Embarque_Id, Usuario_Id, MSGPA50_Id) VALUES (41, 81, 1), (42, 81, 9);
INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9, 2, 10);
INSERT INTO ALPPassagemEmitida (ALPPassagemItinerario_Id, MSGPA50_Id) VALUES (5, 3);
INSERT INTO AlpPassagemCheckin (ALPPassagemItinerario_Id) VALUES (5);
INSERT INTO EmbarqueSituacao (Id, Embarque_Id, Usuario_Id, Situacao, DataHoraRegistro) VALUES
  (1, 40, 80, 'Pendente', '2026-12-26 09:00:00'), (2, 41, 81, 'Em andamento', '2026-12-26 09:10:00'),
  (3, 42, 80, 'Concluído', '2026-12-26 09:20:00');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo) VALUES (85, 'semfunc', 'Sem Funcionário', 91, 'U');
INSERT INTO EmbarqueSituacao (Id, Embarque_Id, Usuario_Id, Situacao, DataHoraRegistro) VALUES
  (4, 40, 85, 'Bloqueado', Func_HoraLocalSecc(2, NOW()));
)SQL");
    auto cds = Abrir(agencia.ConsultaEmbarqueAgencia(Pedido("0002", 80)));
    // Ticket 9 boards at 0003 and is not listed. The assertion stops the test here because the
    // rows are then read by position.
    ASSERT_EQ(cds->RecordCount(), 3);
    cds->First();
    struct Esperado {
        const char* campo;
        const char* valor;
    };
    // Situation and user may come from different rows: 'Bloqueado' is row 4, but its user 85 has
    // no employee, so the user is taken from row 2 (user 81, boarding 41). Row 3 is later than row
    // 2 but belongs to agency 3's boarding.
    const Esperado primeiro[] = {
        {"Id", "1"}, {"Poltrona", "01"}, {"Codigo", "00001"}, {"Modelo", "BPE"}, {"Serie", "1"},
        {"Bilhete", "0000000001"}, {"Passagem_Poltrona", "01"}, {"TipoBilhete_Descricao", "Normal"},
        {"SeccEmbarque_Nome", "0002 - Rodoviária do Tietê"}, {"SeccDesembarque_Nome", "0003 - Rodoviária de Campinas"},
        {"NomePass", "ANA LIMA"}, {"NumDoc", "RG1"}, {"ComoNaoEmbarcada", "0"}, {"Embarque_Id", "40"},
        {"EmbarqueRealizadoTipo", "Agência"}, {"Embarque_Situacao", "Bloqueado"},
        // the latest row whose user is an employee
        {"Usuario_Situacao", "8002 - Tiago Agente"}, {"Usuario_Id", "81"}, {"Viagem_Id", "1000"},
    };
    for (const Esperado& e : primeiro) EXPECT_EQ(cds->FieldByName(e.campo).AsString(), e.valor) << e.campo;
    // True although boarding 41 is of type 'Agência': the field says that the passenger has
    // boarded, and EmbarqueRealizadoTipo says in which kind of boarding.
    EXPECT_TRUE(cds->FieldByName("EmbarqueRealizadoApp").AsBoolean());
    EXPECT_FALSE(cds->FieldByName("CheckInWEB").AsBoolean());
    EXPECT_FALSE(cds->FieldByName("DataHora_Situacao").IsNull());

    cds->Next(); // boarded through its voucher, in the app's boarding
    EXPECT_EQ(cds->FieldByName("Id").AsInteger(), 2);
    EXPECT_TRUE(cds->FieldByName("EmbarqueRealizadoApp").AsBoolean());
    EXPECT_EQ(cds->FieldByName("EmbarqueRealizadoTipo").AsString(), "App");

    cds->Next(); // not boarded: the type of the agency's first boarding
    EXPECT_EQ(cds->FieldByName("Id").AsInteger(), 3);
    EXPECT_FALSE(cds->FieldByName("EmbarqueRealizadoApp").AsBoolean());
    EXPECT_TRUE(cds->FieldByName("CheckInWEB").AsBoolean());
    EXPECT_EQ(cds->FieldByName("EmbarqueRealizadoTipo").AsString(), "Agência");
}

TEST_F(Embarques, ALockLapsesAfterAnHourOfTheAgencysOwnTime)
{
    // The limit lies between 59 and 61 minutes. The 5-minute case catches a wrong clock: measured
    // on São Paulo's time, an hour ahead, a Manaus lock of 5 minutes would look 65 minutes old and
    // lapse.
    struct Caso {
        int agencia;
        int minutos; // age of the lock in the agency's local time
        const char* depois;
    } casos[] = {
        {2, 59, "Bloqueado"}, {2, 61, "Pendente"}, // São Paulo
        {8, 59, "Bloqueado"}, {8, 61, "Pendente"}, // Manaus, an hour behind São Paulo
        {8, 5, "Bloqueado"},
    };
    // Boardings get ids 101 to 105 in the order of casos; the checking loop restarts from 100 to
    // walk through the same ids.
    int embarque = 100;
    for (const Caso& c : casos) {
        const std::string e = std::to_string(++embarque);
        // The lock is inserted after the two-hour-old 'Pendente', so it has the higher Id and is
        // the current situation.
        ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (" + e + ", " + std::to_string(c.agencia) +
                ", 1000); INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao, DataHoraRegistro) VALUES (" + e +
                ", 81, 'Pendente', Func_HoraLocalSecc(" + std::to_string(c.agencia) + ", NOW()) - INTERVAL 2 HOUR), (" + e +
                ", 81, 'Bloqueado', Func_HoraLocalSecc(" + std::to_string(c.agencia) + ", NOW()) - INTERVAL " +
                std::to_string(c.minutos) + " MINUTE)");
    }
    // A lock that is no longer the current situation stays as written; so does an old lock under a
    // fresh one.
    ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (200, 2, 1000), (201, 2, 1000);"
            " INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao, DataHoraRegistro) VALUES"
            " (200, 81, 'Bloqueado', NOW() - INTERVAL 1 DAY), (200, 81, 'Concluído', NOW() - INTERVAL 1 DAY),"
            " (201, 81, 'Bloqueado', NOW() - INTERVAL 1 DAY), (201, 81, 'Bloqueado', Func_HoraLocalSecc(2, NOW()))");
    Bilhete(1, "0002", "01");
    // The result is ignored: the call is made for its side effect of releasing lapsed locks. It is
    // made once, for 0002, yet agency 8's locks lapse too, so the release is not limited to the
    // agency asked for.
    agencia.ConsultaEmbarqueAgencia(Pedido("0002", 80));
    embarque = 100;
    for (const Caso& c : casos) {
        const std::string e = std::to_string(++embarque);
        EXPECT_EQ(ScalarRaw("SELECT Situacao FROM EmbarqueSituacao WHERE Embarque_Id = " + e + " ORDER BY Id DESC LIMIT 1"),
                  c.depois)
            << "agency " << c.agencia << ", " << c.minutos << " minutes";
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EmbarqueSituacao WHERE Embarque_Id = " + e), "2"); // updated, not added
    }
    // Rows come back as 200's pair, then 201's pair. The day-old locks are far beyond the hour and
    // still unchanged, because each has a newer row above it.
    EXPECT_EQ(ColumnRaw("SELECT Situacao FROM EmbarqueSituacao WHERE Embarque_Id IN (200, 201) ORDER BY Id"),
              (std::vector<std::string>{"Bloqueado", "Concluído", "Bloqueado", "Bloqueado"}));
}

TEST_F(Embarques, BoardedPassengersOfAPeriodAndVoucherTickets)
{
    const std::vector<std::pair<std::string, std::string>> emitido = {
        {"CodOrig", "'0002'"}, {"CodDes", "'0008'"}, {"CodAgExt", "'0002'"}, {"Operador", "'8001'"}, {"Tarifa", "120"}};
    Bilhete(1, "0002", "01", emitido);
    Bilhete(2, "0002", "02", emitido);
    // Copied before Modelo is added, so the overrides used for tickets 1 and 2 stay as they are.
    // The model is padded on the left to ten characters and is expected back without the padding.
    std::vector<std::pair<std::string, std::string>> voucher = emitido;
    voucher.emplace_back("Modelo", "'   VOUCHER'");
    Bilhete(3, "0003", "03", voucher); // a voucher ticket, whatever its boarding agency
    // Boarding 40 opens today at 23:00 and boarding 41 yesterday at 23:59:59, one on each side of
    // midnight. Ticket 2 has an item in both.
    ExecRaw("UPDATE Usuarios SET Seccionamento_Id = 2 WHERE IdUser IN (80, 81);"
            " INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, Tipo, DataHoraAbertura) VALUES"
            " (40, 2, 1000, 'Agência', CURRENT_DATE + INTERVAL 23 HOUR), (41, 2, 1000, 'Agência', CURRENT_DATE - INTERVAL 1 SECOND);"
            " INSERT INTO EmbarqueItem (Embarque_Id, Usuario_Id, MSGPA50_Id) VALUES (40, 80, 1), (40, 81, 2), (41, 81, 2)");
    // Whole days, whatever the times given; user 0 for everyone's items.
    const rtl::TDateTime meioDia(rtl::Date() + rtl::EncodeTime(12, 0, 0, 0));
    // Noon to noon still finds both items of boarding 40, opened at 23:00, and leaves out the one
    // from the second before midnight.
    EXPECT_EQ(Abrir(agencia.ListarEmbarques(0, meioDia, meioDia))->RecordCount(), 2);
    auto deUm = Abrir(agencia.ListarEmbarques(80, meioDia, meioDia));
    ASSERT_EQ(deUm->RecordCount(), 1);
    EXPECT_EQ(deUm->FieldByName("Usuario").AsString(), "Sandra Supervisora");
    EXPECT_EQ(deUm->FieldByName("SeccionamentoUsuario").AsString(), "0002 - Rodoviária do Tietê");
    EXPECT_EQ(deUm->FieldByName("Emissor").AsString(), "8001 - Sandra Supervisora");
    EXPECT_EQ(deUm->FieldByName("Destino").AsString(), "0008 - Rodoviária de Manaus");
    // Starting a day earlier brings in boarding 41. The count is of items, not tickets, so ticket
    // 2 appears twice.
    EXPECT_EQ(Abrir(agencia.ListarEmbarques(0, rtl::IncDay(meioDia, -1), meioDia))->RecordCount(), 3);

    // The request is for 0002, but ticket 3 boards at 0003 and is still returned.
    auto vouchers = Abrir(agencia.ConsultaVoucherConfigurado(Pedido("0002", 80)));
    ASSERT_EQ(vouchers->RecordCount(), 1);
    EXPECT_EQ(vouchers->FieldByName("Id").AsInteger(), 3);
    EXPECT_EQ(vouchers->FieldByName("Modelo").AsString(), "VOUCHER");
    EXPECT_EQ(vouchers->FieldByName("SeccEmbarque_Nome").AsString(), "0003 - Rodoviária de Campinas");
}
