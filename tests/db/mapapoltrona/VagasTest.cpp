// The special-seat vacancies of a trip's legs and the vehicle category of a seat, called in process on
// a session.
#include "tests/db/mapapoltrona/MapaPoltronaTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mapapoltrona_teste;
using korvane::test::ExecRaw;
using korvane::test::SessaoDeTeste;

namespace {

// Trip 1 runs A-B-C-D (9001..9004; 9005 is a garage, no leg) with an elderly quota of 2 and a
// disabled quota of 0. Its tickets: seat 1 free senior A-C, seat 2 free senior B-D, seat 3 normal A-D,
// seat 4 senior with a fare A-B, seat 5 a cancelled free senior A-D, seat 6 two normal tickets B-C.
// Today's trips 6 (08:00, elderly quota 2: a free senior A-D) and 7 (10:00, quota 1: a free senior A-C).
const char* const kVagas = R"SQL(
UPDATE Seccionamento SET Tipo = 'Garagem' WHERE Codigo = '9005';
UPDATE ViagemPoltronaEspecial SET Quantidade = 2 WHERE Id = 2;
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, TipoVeiculo_Id, MapaPoltrona_Id) VALUES
  (6, 1, CURRENT_DATE, '08:00', 1, 1), (7, 2, CURRENT_DATE, '10:00', 1, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)
  SELECT v.seq * 10 + c.seq, v.seq, c.seq, c.seq * 30 FROM seq_6_to_7 v JOIN seq_1_to_5 c;
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES (6, 6, 'Idoso', 2), (7, 7, 'Idoso', 1);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, TipoBilh, Tipo, Tarifa, SitBilh)
SELECT t.Id, '00001', '00001', '       BPE', '    1', LPAD(t.Id, 10, '0'), CURRENT_DATE + INTERVAL t.Dia DAY,
       CURRENT_DATE + INTERVAL t.Dia DAY, 'T01', '1', t.Hora, t.Hora, t.Poltrona, t.Orig, t.Des, t.Orig, t.Des, '9102',
       t.TipoBilh, '1', t.Tarifa, t.Sit
  FROM (SELECT 3001 AS Id, 1 AS Dia, '08:00' AS Hora, '01' AS Poltrona, '9001' AS Orig, '9003' AS Des,
               '11' AS TipoBilh, 0 AS Tarifa, 'N' AS Sit
        UNION ALL SELECT 3002, 1, '08:00', '02', '9002', '9004', '11', 0, 'N'
        UNION ALL SELECT 3003, 1, '08:00', '03', '9001', '9004', '01', 50, 'N'
        UNION ALL SELECT 3004, 1, '08:00', '04', '9001', '9002', '11', 30, 'N'
        UNION ALL SELECT 3005, 1, '08:00', '05', '9001', '9004', '11', 0, 'C'
        UNION ALL SELECT 3006, 1, '08:00', '06', '9002', '9003', '01', 50, 'N'
        UNION ALL SELECT 3106, 1, '08:00', '06', '9002', '9003', '01', 50, 'N'
        UNION ALL SELECT 3601, 0, '08:00', '01', '9001', '9004', '11', 0, 'N'
        UNION ALL SELECT 3701, 0, '10:00', '01', '9001', '9003', '11', 0, 'N') t;
)SQL";

class Vagas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CarregarDados();
        ExecRaw(kVagas);
    }

    // "trip boarding-alighting free" per row.
    std::vector<std::string> Consultar(std::int32_t viagem, const std::string& tipo)
    {
        auto cds = Abrir(horarios.ConsultarVagasDisponiveisNaViagem(viagem, tipo));
        std::vector<std::string> out;
        for (cds->First(); !cds->Eof(); cds->Next()) {
            EXPECT_EQ(cds->FieldByName("Tipo").AsString(), tipo);
            EXPECT_EQ(cds->FieldByName("LinhaCodigo").AsString(), "T01");
            out.push_back(cds->FieldByName("Viagem_Id").AsString() + " " + cds->FieldByName("EmbarqueCodigo").AsString() +
                          "-" + cds->FieldByName("DesembarqueCodigo").AsString() + " " +
                          cds->FieldByName("QtdDisponivel").AsString());
        }
        return out;
    }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

const char* const kSemVaga = "No momento não foi possível determinar nenhuma vaga disponível.";

TEST_F(Vagas, RunningCountPerLegByKind)
{
    const struct {
        const char* tipo;
        std::vector<std::string> linhas;
    } casos[] = {
        // Free seniors A-C and B-D against a quota of 2; the last leg's boardings are never added.
        {"Idoso gratuito", {"1 9001-9002 1", "1 9002-9003 0", "1 9003-9004 1"}},
        // Any other kind counts every valid ticket (seat 6 once) against a quota of 0.
        {"Normal", {"1 9001-9002 -3", "1 9002-9003 -4", "1 9003-9004 -2"}},
        // Another letter case is another kind.
        {"idoso gratuito", {"1 9001-9002 -3", "1 9002-9003 -4", "1 9003-9004 -2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(Consultar(1, c.tipo), c.linhas);
    }
}

TEST_F(Vagas, LegRowsCarryNamesAndTimes)
{
    auto cds = Abrir(horarios.ConsultarVagasDisponiveisNaViagem(1, "Idoso gratuito"));
    ASSERT_EQ(cds->RecordCount(), 3);
    EXPECT_EQ(cds->FieldByName("EmbarqueNome").AsString(), "Alfa");
    EXPECT_EQ(cds->FieldByName("DesembarqueNome").AsString(), "Beta");
    EXPECT_EQ(cds->FieldByName("DataSaida").AsDateTime().Value,
              rtl::IncDay(rtl::Date(), 1).Value + rtl::EncodeTime(8, 0, 0, 0).Value);
    EXPECT_EQ(cds->FieldByName("EmbarqueCodigo").Size(), 5);
    EXPECT_EQ(cds->FieldByName("EmbarqueNome").Size(), 40);
    EXPECT_EQ(cds->FieldByName("Tipo").Size(), 20);
}

TEST_F(Vagas, TodaysTripsCountEachWithItsOwnQuota)
{
    EXPECT_EQ(Consultar(0, "Idoso gratuito"), (std::vector<std::string>{"6 9001-9002 1", "6 9002-9003 1", "6 9003-9004 1",
                                                                         "7 9001-9002 0", "7 9002-9003 0",
                                                                         "7 9003-9004 1"}));
}

TEST_F(Vagas, NoQuotaOrNoTrip)
{
    // A special kind without quota is refused; a negative id selects no trip.
    EXPECT_EQ(korvane::test::ErrorMessage([&] { Consultar(1, "Deficiente"); }), kSemVaga);
    EXPECT_EQ(korvane::test::ErrorMessage([&] { Consultar(-1, "Idoso gratuito"); }), kSemVaga);
    EXPECT_TRUE(Consultar(-1, "Normal").empty());
    EXPECT_TRUE(Consultar(999, "Normal").empty());
}

TEST_F(Vagas, SeatCategoryOfTheTripsMap)
{
    // Map 1 mixes executivo ("02") from seat 1 and leito ("04") from seat 11.
    EXPECT_EQ(horarios.CarregarCategoriaPoltrona(1, 5), "02");
    EXPECT_EQ(horarios.CarregarCategoriaPoltrona(1, 12), "04");
    EXPECT_EQ(horarios.CarregarCategoriaPoltrona(1, 99), "");
    EXPECT_EQ(horarios.CarregarCategoriaPoltrona(999, 5), "");
}

} // namespace
