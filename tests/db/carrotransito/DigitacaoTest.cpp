// The stop in the trip, the record typed there, the counts proposed from the tickets, saving (also by
// two sessions at once) and deleting.
#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

using carrotest::CarroTransitoDb;
using carrotest::Mensagem;
using carrotest::Ontem;
using carrotest::Registro;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

// The caller gets the item id and its planned minutes, plus two flags telling whether the stop
// opens or closes the trip. A and D set one flag each; C, in the middle, sets neither.
TEST_F(CarroTransitoDb, FindsTheStopInTheTripWithItsFirstAndLastFlags)
{
    // An inactive item before the first stop still counts as the trip's first item.
    struct Caso {
        const char* codigo;
        std::int32_t id, tempo;
        bool primeiro, ultimo;
    } casos[] = {{"0001", 101, 0, true, false}, {"0003", 103, 120, false, false}, {"0004", 104, 180, false, true}};
    for (const Caso& c : casos) {
        // New outputs for each case, so a value left by the previous stop cannot make this one
        // pass.
        rpc::Out<std::int32_t> id, tempo;
        rpc::Out<bool> primeiro, ultimo;
        carro.CarregarViagemItem(10, c.codigo, id, tempo, primeiro, ultimo);
        EXPECT_EQ(id.Value, c.id) << c.codigo;
        EXPECT_EQ(tempo.Value, c.tempo) << c.codigo;
        EXPECT_EQ(primeiro.Value, c.primeiro) << c.codigo;
        EXPECT_EQ(ultimo.Value, c.ultimo) << c.codigo;
    }
    // Item 100 serves both checks below. Its minute -10 sorts before A's 0, so A stops being the
    // first item; and it stands on stop C, so code 0003 now has two items, 100 inactive and 103
    // active.
    ExecRaw("INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa) VALUES (100, 10, 3, -10, 0)");
    rpc::Out<std::int32_t> id, tempo;
    rpc::Out<bool> primeiro, ultimo;
    carro.CarregarViagemItem(10, "0001", id, tempo, primeiro, ultimo);
    EXPECT_FALSE(primeiro.Value);
    // The inactive item is not the stop itself: C is found at its active item.
    carro.CarregarViagemItem(10, "0003", id, tempo, primeiro, ultimo);
    EXPECT_EQ(id.Value, 103);

    // A code outside the trip raises an error that names it, instead of giving back an item id of
    // zero.
    EXPECT_EQ(Mensagem([&] { carro.CarregarViagemItem(10, "0099", id, tempo, primeiro, ultimo); }),
              "O seccionamento 0099 não pertence à viagem.");
}

TEST_F(CarroTransitoDb, SavesZeroMomentsAsZeroTextsAndReadsThemBackEmpty)
{
    // The arrival is left unset on purpose, as at a trip's first stop.
    auto d = Registro(101, "0001");
    d->DataSaida = rtl::DateOf(Ontem(8, 5));
    d->HoraSaida = rtl::TimeOf(Ontem(8, 5));
    d->PassEmbarque = 3;
    d->PassSaida = 3;
    // Zero in these optional ids means none, and must reach the table as NULL, not as 0.
    d->Pessoa_Id_Agente2 = 0;
    d->MotivoAtraso_Id = 0;
    d->Obs = "Sem ocorrências";
    carro.GravarDigitacao(d, "", "", "", "", 7);

    // The zero date is compared as text, and IFNULL is needed because one NULL would make the
    // whole CONCAT NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(CAST(DataChegada AS CHAR), ' ', CAST(HoraChegada AS CHAR), ' ',"
                        " IFNULL(Pessoa_Id_Agente2, 'null'), ' ', IFNULL(CarroTransitoMotivo_Id, 'null'), ' ',"
                        " CAST(HoraSaida AS CHAR)) FROM CarroTransito WHERE ViagemItem_Id = 101"),
              "0000-00-00 00:00:00 null null 08:05:00");
    // The record never set these two, so the save itself fills them in.
    EXPECT_EQ(ScalarRaw("SELECT DataRegistro IS NOT NULL AND HoraRegistro IS NOT NULL FROM CarroTransito"), "1");

    // Read back as the middle stop of an intermediate trip: the arrival comes back empty.
    auto lido = carro.CarregarDigitacao(101, false, false, "SIM");
    EXPECT_EQ(static_cast<double>(lido->DataChegada), 0.0);
    EXPECT_EQ(static_cast<double>(lido->HoraChegada), 0.0);
    // Date and time are stored apart and added again, so the sum is compared in milliseconds
    // rather than as exact floating-point values.
    EXPECT_EQ(rtl::DateTimeToMilliseconds(rtl::TDateTime(lido->DataSaida + lido->HoraSaida)), rtl::DateTimeToMilliseconds(Ontem(8, 5)));
    EXPECT_EQ(lido->PassEmbarque, 3);
    EXPECT_EQ(lido->Obs, "Sem ocorrências");
    EXPECT_FALSE(lido->eImportado);
}

TEST_F(CarroTransitoDb, LoadsWhatTheStopShowsByItsPlaceInTheTrip)
{
    // Both rows have every moment and count filled in, so a zero in a loaded record means the load
    // held the value back, not that it was missing.
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id, DataChegada, HoraChegada, DataSaida, HoraSaida, PassChegada,"
            " PassEmbarque, PassSaida, Obs, MotivoAtraso, Importado) VALUES"
            " (101, '2026-05-01', '07:50', '2026-05-01', '08:00', 1, 2, 3, 'o', 'm', 0),"
            " (104, '2026-05-01', '11:00', '2026-05-01', '11:30', 4, 5, 6, 'o', 'm', 1)");
    // The place in the trip comes from the caller's flags and is not worked out from the item: 101
    // is loaded once as first stop and once as a middle one. The counts come back only when the
    // trip is intermediate, in any letter case.
    struct Caso {
        std::int32_t item;
        bool primeiro, ultimo;
        const char* intermediaria;
        bool chegada, saida, contagens;
    } casos[] = {
        {101, true, false, "Não", false, true, false}, // first stop: no arrival
        {101, false, false, "sim", true, true, true},
        {104, false, true, "Sim", true, false, true},  // last stop: no departure
        {104, true, true, "", true, false, false},     // imported: the arrival even at the first stop
    };
    for (const Caso& c : casos) {
        auto d = carro.CarregarDigitacao(c.item, c.primeiro, c.ultimo, c.intermediaria);
        EXPECT_EQ(d->DataChegada != 0, c.chegada) << c.item << c.primeiro;
        EXPECT_EQ(d->HoraSaida != 0, c.saida) << c.item << c.ultimo;
        EXPECT_EQ(d->PassSaida != 0, c.contagens) << c.intermediaria;
        // The delay reason does not depend on the place in the trip or on the kind of trip.
        EXPECT_EQ(d->MotivoAtraso, "m");
    }
    EXPECT_TRUE(carro.CarregarDigitacao(104, false, true, "")->eImportado);
    // Item 102 has no record; the load still returns an object, with empty values.
    auto vazio = carro.CarregarDigitacao(102, false, false, "Sim");
    EXPECT_EQ(vazio->Obs, "");
    EXPECT_EQ(vazio->PassChegada, 0);
}

TEST_F(CarroTransitoDb, SavingTheSameStopAgainUpdatesItsRowAndRefreshesTheRegistration)
{
    auto d = Registro(102, "0002");
    d->PassChegada = 5;
    carro.GravarDigitacao(d, "", "", "", "", 7);
    const std::string id = ScalarRaw("SELECT Id FROM CarroTransito WHERE ViagemItem_Id = 102");
    // Saving writes the row's id back into the record passed in.
    EXPECT_EQ(std::to_string(d->Id), id);
    // The registration is moved far back so that the next save has to change it visibly.
    ExecRaw("UPDATE CarroTransito SET DataRegistro = '2020-01-01', HoraRegistro = '01:02:03'");

    auto outra = Registro(102, "0002"); // the client sends no id: the row is found by its stop
    outra->PassChegada = 9;
    outra->MotivoAtraso_Id = 4;
    outra->Pessoa_Id_Agente2 = 21;
    carro.GravarDigitacao(outra, "", "", "", "", 7);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarroTransito"), "1");
    // Expected after the same id: 9 passengers in place of 5, reason 4, second agent 21, and 1
    // because the registration date is later than the one forced above.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Id, ' ', PassChegada, ' ', CarroTransitoMotivo_Id, ' ', Pessoa_Id_Agente2, ' ',"
                        " DataRegistro > '2020-01-01') FROM CarroTransito"),
              id + " 9 4 21 1");
    EXPECT_EQ(std::to_string(outra->Id), id);
}

TEST_F(CarroTransitoDb, TwoSessionsSavingAStopsFirstRecordLeaveOneRow)
{
    // The clash depends on timing, so it is tried eight times. Each round empties the table first,
    // so that both sessions start with no row for the stop.
    for (int rodada = 0; rodada < 8; ++rodada) {
        ExecRaw("DELETE FROM CarroTransito");
        // Holds both threads until each has its session, module and record ready, so the two saves
        // start together and not one after the other.
        std::barrier largada(2);
        std::atomic<int> falhas{0};
        std::mutex mensagensTrava;
        std::string mensagens;
        auto salvar = [&](int passageiros) {
            // Each thread has its own session, declared before the module because the module is
            // created inside it.
            korvane::test::SessaoDeTeste propria;
            TSMCarroTransito modulo;
            auto d = Registro(103, "0003");
            d->PassChegada = passageiros;
            largada.arrive_and_wait();
            // An exception leaving a thread's function would end the whole program, so it is
            // counted and its text kept for the main thread.
            try {
                modulo.GravarDigitacao(d, "", "", "", "", 7);
            } catch (const std::exception& e) {
                ++falhas;
                std::lock_guard<std::mutex> trava(mensagensTrava);
                mensagens += std::string(e.what()) + "\n";
            }
        };
        // The threads save 1 and 2 passengers. Either may finish last, so the test checks the
        // number of rows and not the count stored.
        std::thread a(salvar, 1), b(salvar, 2);
        a.join();
        b.join();
        // Neither session may fail: the one that comes second has to end as an update, not a
        // duplicate error. After both joins the text is read without the lock.
        EXPECT_EQ(falhas.load(), 0) << rodada << ": " << mensagens;
        ASSERT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarroTransito WHERE ViagemItem_Id = 103"), "1") << rodada;
    }
}

TEST_F(CarroTransitoDb, ProposesTheCountsFromTheValidTicketsOfTheTrip)
{
    // Sold for yesterday's 08:00 outbound trip: A→D passes B, B→D boards there, A→B alights there;
    // a reservation, a cancelled ticket and one of another day are left out.
    ExecRaw("INSERT INTO MSGPA50 (CodLin, Sentido, Saida, HorInic, Viagem, HorPart, Poltrona, CodEmb, Desemb, SitBilh,"
            " Modelo) VALUES"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '01', '0001', '0004', 'N', 'BPE'),"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY, '09:00', '02', '0002', '0004', 'N', 'BPE'),"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '03', '0001', '0002', 'N', NULL),"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '04', '0001', '0004', 'N', ' RESERVA '),"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '05', '0001', '0004', 'C', 'BPE'),"
            " ('1001', '1', CURRENT_DATE, '08:00', CURRENT_DATE, '08:00', '06', '0001', '0004', 'N', 'BPE')",
            "MyOrb");
    // 60 is B's planned minute in the trip. Ticket 01 passes through, 02 boards and 03 alights, so
    // 01 and 03 arrive while 01 and 02 leave. Ticket 03 has no model and still counts; the
    // reservation is recognised despite the spaces around its model.
    auto b = carro.CarregarPassagens(10, 60, "0002");
    EXPECT_EQ(b->PassChegada, 2);     // passing + alighting
    EXPECT_EQ(b->PassDesembarque, 1);
    EXPECT_EQ(b->PassEmbarque, 1);
    EXPECT_EQ(b->PassSaida, 2);       // passing + boarding
    EXPECT_EQ(b->Obs, "");
    // At A tickets 01 and 03 both board, and nobody arrives because the trip starts there.
    auto a = carro.CarregarPassagens(10, 0, "0001");
    EXPECT_EQ(a->PassEmbarque, 2);
    EXPECT_EQ(a->PassSaida, 2);
    EXPECT_EQ(a->PassChegada, 0);
    // A trip that does not exist proposes zeros instead of raising an error.
    auto nenhum = carro.CarregarPassagens(99, 60, "0002");
    EXPECT_EQ(nenhum->PassChegada + nenhum->PassSaida, 0);
}

TEST_F(CarroTransitoDb, DeletesARecordByPacketOrIdAndReportsAFailedDelete)
{
    ExecRaw("INSERT INTO CarroTransito (Id, ViagemItem_Id) VALUES (1, 101), (2, 102), (3, 103)");
    // The packet needs only an Id column. The field is defined before the dataset is created, and
    // the row is posted before its data is taken.
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Id", data::ftInteger);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(2);
    cds.Post();
    // Record 2 goes by packet and 3 by id; record 1 must survive both, which shows that neither
    // delete reaches beyond its own row.
    carro.ExcluirDigitacao(rtl::Variant(cds.Data()));
    carro.ExcluirDigitacaoPorId(3);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Id) FROM CarroTransito"), "1");

    // A packet that does not open deletes nothing, and the caller learns it.
    EXPECT_NE(Mensagem([&] { carro.ExcluirDigitacao(rtl::Variant(rtl::TBytes{1, 2, 3})); }), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarroTransito"), "1");
}
