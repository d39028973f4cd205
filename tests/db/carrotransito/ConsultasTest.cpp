// The queries over the records: the filtered list through the stored routine, the trips an agency
// still has to type, a trip's timetable and the trips of a trip map.
#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include "platform/rtl/FormatSettings.h"

using carrotest::CarroTransitoDb;
using carrotest::Coluna;
using carrotest::Mensagem;
using korvane::test::Cenario;
using korvane::test::DiasDeHoje;
using korvane::test::ExecRaw;

namespace {

using Ids = std::vector<std::string>;

// The filter takes its dates as day-first text; 0 gives today and -1 yesterday.
std::string DataTexto(int dias) { return rtl::FormatDateTime("dd/mm/yyyy", rtl::IncDay(rtl::Date(), dias)); }

// A second trip of the schedule, today, with records at A only.
void SegundaViagem()
{
    // Trip 20 shares schedule 1 and 08:00 with trip 10 but has its own map and leaves today. The
    // three records differ in arrival, departure and registration day, so each period filter picks
    // a different set: record 1 is registered today, 2 yesterday, 3 two days ago, and only 2 has a
    // real arrival date.
    ExecRaw(Cenario().ViagemDoHorario(1, 20, DiasDeHoje{}, "08:00").Com("MapaViagem", "501").Com("Intermediaria", 1)
                .Com("Tipo", "Extra").Sql() +
            "INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal) VALUES (201, 20, 1, 0), (202, 20, 2, 60);"
            "INSERT INTO CarroTransito (Id, ViagemItem_Id, DataChegada, DataSaida, DataRegistro, HoraSaida) VALUES"
            " (1, 101, '0000-00-00', CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE, '08:00'),"
            " (2, 102, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '09:10'),"
            " (3, 201, '0000-00-00', CURRENT_DATE, CURRENT_DATE - INTERVAL 2 DAY, '08:00')");
}

} // namespace

TEST_F(CarroTransitoDb, ListsTheRecordsThatMatchTheFilter)
{
    SegundaViagem();
    // Each case starts from a fresh filter, so no criterion carries over to the next. The ids keep
    // the packet's row order, so a wrong sort fails as well as a wrong row.
    auto listar = [&](const std::function<void(TConsultaCarroTransito&)>& ajustar) {
        auto f = std::make_shared<TConsultaCarroTransito>();
        ajustar(*f);
        return Coluna(carro.CarregarCarroTransito(f), "CarroTransito_Id");
    };
    // Collector 300 is entered only at item 101, yet the record at B matches too, so a collector
    // counts for later stops. Driver 210 takes over at B, so record 1 at A is not his. Ordering by
    // registration gives 3, 2, 1, oldest first.
    struct Caso {
        const char* nome;
        std::function<void(TConsultaCarroTransito&)> filtro;
        Ids ids;
    } casos[] = {
        {"none", [](auto&) {}, {"1", "2", "3"}},
        {"stop only", [](auto& f) { f.Seccionamento_Codigo = " 0001 "; }, {}}, // a code is not trimmed
        {"stop", [](auto& f) { f.Seccionamento_Codigo = "0001"; }, {"1", "3"}},
        {"departure period", [](auto& f) { f.TipoPeriodo = 1; f.DataInicial = DataTexto(0); f.DataFinal = DataTexto(0); }, {"3"}},
        {"arrival period", [](auto& f) { f.TipoPeriodo = 0; f.DataInicial = DataTexto(-1); }, {"2"}},
        {"registration up to", [](auto& f) { f.TipoPeriodo = 2; f.DataFinal = DataTexto(-1); }, {"2", "3"}},
        {"trip map", [](auto& f) { f.Viagem_MapaViagem = "501"; }, {"3"}},
        {"not intermediate", [](auto& f) { f.Viagem_Intermediaria = "Não"; }, {"1", "2"}},
        {"intermediate", [](auto& f) { f.Viagem_Intermediaria = "sim"; f.Viagem_Tipo = "Extra"; }, {"3"}},
        {"departure", [](auto& f) { f.Viagem_DataSaida = DataTexto(-1); f.Viagem_HoraSaida = "08:00"; }, {"1", "2"}},
        {"vehicle at the stop", [](auto& f) { f.Veiculo_Codigo = "V2"; }, {"2"}},
        {"collector", [](auto& f) { f.Cobrador_Codigo = "300"; }, {"1", "2"}},
        {"driver", [](auto& f) { f.Motorista_Codigo = "210"; }, {"2"}},
        {"line and direction", [](auto& f) { f.Linha_Codigo = "1001"; f.Horario_Sentido = "Volta"; }, {}},
        {"by stop code", [](auto& f) { f.Ordem = 1; }, {"1", "3", "2"}},
        {"by registration", [](auto& f) { f.Ordem = 4; }, {"3", "2", "1"}},
    };
    // The case name is printed on failure, and EXPECT lets the remaining cases run.
    for (const Caso& c : casos) EXPECT_EQ(listar(c.filtro), c.ids) << c.nome;

    // The revenue of a stop: the valid tickets boarding there (a reservation is not revenue).
    ExecRaw("INSERT INTO MSGPA50 (CodLin, Sentido, Saida, HorInic, CodEmb, Desemb, SitBilh, Poltrona, Modelo, Tarifa) VALUES"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '0001', '0004', 'N', '01', 'BPE', 50),"
            " ('1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', '0001', '0004', 'N', '02', 'RESERVA', 70)",
            "MyOrb");
    // Both tickets board at A yesterday at 08:00, so only record 1 earns: 50, not 120 with the
    // reservation. Record 3 is also at A but leaves today, and record 2 is at B, so both show
    // zero.
    auto receita = std::make_shared<TConsultaCarroTransito>();
    receita->ReceitaTotal = true;
    EXPECT_EQ(Coluna(carro.CarregarCarroTransito(receita), "Receita"), (Ids{"50,0000", "0,0000", "0,0000"}));
    // Without ReceitaTotal the column is still in the packet, but empty rather than zero.
    EXPECT_EQ(Coluna(carro.CarregarCarroTransito(std::make_shared<TConsultaCarroTransito>()), "Receita"),
              (Ids{"", "", ""}));
    // The trip map is typed as text; one that is not a number must raise an error, not return an
    // empty list.
    auto ruim = std::make_shared<TConsultaCarroTransito>();
    ruim->Viagem_MapaViagem = "quinhentos";
    EXPECT_NE(Mensagem([&] { carro.CarregarCarroTransito(ruim); }), "(sem erro)");
}

// The copied items are numbered from their trip: trip 11 gets 111 to 114 and trip 14 gets 141 to
// 144. The records on 111, 121, 141 and 151 therefore type stop A on every copy except 13.
TEST_F(CarroTransitoDb, ListsTheTripsWhosePassageTheAgencyStillHasToType)
{
    // Trip 10 (yesterday) typed at A; copies of it: 11 left eleven days ago, 12 leaves tomorrow, 13 was
    // not typed at A, 14 is due at B only in two days, 15 has no trip map.
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (101);" +
            Cenario()
                .ViagemDoHorario(1, 11, DiasDeHoje{-11}, "08:00").Com("MapaViagem", "500")
                .ViagemDoHorario(1, 12, DiasDeHoje{1}, "08:00").Com("MapaViagem", "500")
                .ViagemDoHorario(1, 13, DiasDeHoje{-2}, "08:00").Com("MapaViagem", "500")
                .ViagemDoHorario(1, 14, DiasDeHoje{-1}, "07:00").Com("MapaViagem", "500")
                .ViagemDoHorario(1, 15, DiasDeHoje{-1}, "06:00").Nulo("MapaViagem")
                .Sql() +
            "INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)"
            " SELECT v.Id * 10 + i.Id - 100, v.Id, i.ComplementoRota_Id, IF(v.Id = 14 AND i.Id = 102, 3000, i.TempoTotal)"
            " FROM Viagem v JOIN ViagemItem i ON i.Viagem_Id = 10 WHERE v.Id > 10;"
            "INSERT INTO CarroTransito (ViagemItem_Id) VALUES (111), (121), (141), (151)");
    // Each copy breaks one condition, so only trip 10 is left for agency B. For trip 14, 3000
    // minutes are 50 hours, which puts its passage at B, after leaving yesterday at 07:00, on
    // tomorrow morning.
    auto pendentes = carro.ConsultarDigitacaoPendentte(2);
    EXPECT_EQ(Coluna(pendentes, "Viagem_Id"), (Ids{"10"}));
    EXPECT_EQ(Coluna(pendentes, "Linha_Descricao"), (Ids{"A x D"}));
    // At A the picture turns round: trip 13 is the only one without a record there. It is pending
    // at A but not yet at B, because B waits for the stop before it.
    EXPECT_EQ(Coluna(carro.ConsultarDigitacaoPendentte(1), "Viagem_Id"), (Ids{"13"}));
    // Once typed at B, or at a stop that need not type, nothing is pending there.
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (102)");
    EXPECT_EQ(Coluna(carro.ConsultarDigitacaoPendentte(2), "Viagem_Id"), Ids{});
    EXPECT_EQ(Coluna(carro.ConsultarDigitacaoPendentte(3), "Viagem_Id"), Ids{});
}

TEST_F(CarroTransitoDb, GivesTheTripsTimetableWithWhatWasRecordedAtEachStop)
{
    // Only B gets a record, so every other stop shows what the timetable gives when nothing was
    // typed.
    ExecRaw("UPDATE LinhaKmTempo SET KmPercurso = 500 WHERE ComplementoRota_Id = 1;" // A listed last by distance
            "INSERT INTO CarroTransito (ViagemItem_Id, DataChegada, HoraChegada, DataSaida, HoraSaida, Importado) VALUES"
            " (102, '2026-05-01', '08:00', '2026-05-01', '08:12', 1);"
            "INSERT INTO Usuarios (IdUser, Nome) VALUES (7, 'Ana');"
            "INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, Tipo, DataHoraAbertura) VALUES"
            " (1, 2, 10, 7, 'Agência', '2026-05-01 07:30');"
            "INSERT INTO EmbarqueSituacao (Embarque_Id, Situacao) VALUES (1, 'Aberto'), (1, 'Bloqueado')");
    auto tempos = carro.ConsultarTemposDeViagem(10, false);
    // The distances are now B 80, C 150, D 230 and A 500. A comes last although its planned minute
    // is 0, so the order follows distance and not time.
    EXPECT_EQ(Coluna(tempos, "Codigo"), (Ids{"0002", "0003", "0004", "0001"}));
    // B's town has an offset of -60 minutes; A's has none stored, which must read as 0 and not as
    // empty.
    EXPECT_EQ(Coluna(tempos, "FusoChegada"), (Ids{"-60", "0", "0", "0"}));
    // C has a planned stop of 5 minutes and still reads Não, so the plan alone does not set this
    // column.
    EXPECT_EQ(Coluna(tempos, "TempoParadaCarro"), (Ids{"Sim", "Não", "Não", "Não"}));
    EXPECT_EQ(Coluna(tempos, "Importado"), (Ids{"Sim", "Não", "Não", "Não"}));
    // Boarding 1 has two situations: the later one is shown, and B still takes a single row.
    EXPECT_EQ(Coluna(tempos, "situacao"), (Ids{"Bloqueado", "", "", ""}));
    EXPECT_EQ(Coluna(tempos, "UsuarioAbriu_Nome"), (Ids{"Ana", "", "", ""}));
    EXPECT_EQ(Coluna(tempos, "DataHoraChegada")[1], "");

    // The fields below come from the packet's first row, which is B because of the distance order.
    data::TClientDataSet cds;
    cds.SetData(tempos.AsBytes());
    // The trailing space in the format lets a time be joined straight on.
    const std::string ontem = rtl::FormatDateTime("yyyy-mm-dd ", rtl::IncDay(rtl::Date(), -1));
    // Planned local time at B: 08:00 plus 60 minutes is 09:00, less the town's hour is 08:00. The
    // 10 minute stop then gives a departure at 08:10. The recorded 2026-05-01 times play no part.
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", cds.FieldByName("ChegadaLocal").AsDateTime()), ontem + "08:00");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", cds.FieldByName("SaidaLocal").AsDateTime()), ontem + "08:10");
    EXPECT_EQ(cds.FieldByName("TempoParada").AsInteger(), 10);
    // The planned minutes stay as stored; the town's offset is applied only to the local times.
    EXPECT_EQ(cds.FieldByName("TempoTotal").AsInteger(), 60);

    // With true, C drops out because its agency need not type; the order of the others is
    // unchanged.
    EXPECT_EQ(Coluna(carro.ConsultarTemposDeViagem(10, true), "Codigo"), (Ids{"0002", "0004", "0001"}));
}

TEST_F(CarroTransitoDb, ListsTheTripsOfATripMap)
{
    SegundaViagem();
    // Trip 20 is on map 501, so a query that ignored the map would return two trips here.
    auto mapa = carro.MapaViagemSetText(500);
    EXPECT_EQ(Coluna(mapa, "Viagem_Id"), (Ids{"10"}));
    // The company appears by its usual name, not its full one, and the category is the description
    // of the trip's vehicle type.
    EXPECT_EQ(Coluna(mapa, "Viagem_Empresa"), (Ids{"Exemplo"}));
    EXPECT_EQ(Coluna(mapa, "Viagem_Categoria"), (Ids{"Executivo"}));
    EXPECT_EQ(Coluna(carro.MapaViagemSetText(501), "Viagem_Intermediaria"), (Ids{"SIM"}));
    // An unknown map gives a packet with its columns and no rows, not an error.
    EXPECT_EQ(Coluna(carro.MapaViagemSetText(9), "Viagem_Id"), Ids{});
}
