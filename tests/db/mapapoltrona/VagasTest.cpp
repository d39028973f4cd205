// The special-seat vacancies of a trip's legs and the vehicle category of a seat, called in process on
// a session.
#include "tests/db/mapapoltrona/MapaPoltronaTeste.h"
#include "tests/support/Cenario.h"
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
const std::string kVagas = R"SQL(
UPDATE Seccionamento SET Tipo = 'Garagem' WHERE Codigo = '9005';
UPDATE ViagemPoltronaEspecial SET Quantidade = 2 WHERE Id = 2;
)SQL" + korvane::test::Cenario()
    .ViagemDoHorario(1, 6, korvane::test::DiasDeHoje{}, "08:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
    .ViagemDoHorario(2, 7, korvane::test::DiasDeHoje{}, "10:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
    .Sql() + R"SQL(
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

namespace {

// Schedule 2's special seats: "Jovem" of sale rule 7 (confirmed: two age bands, a running pattern
// whose second validity is cancelled, two categories, seats per platform), "Idoso" of the unconfirmed
// rule 8, and the network's "Jovem" row without a rule.
const char* const kEspeciais = R"SQL(
DELETE FROM VendaBilheteDescontoFaixaEtaria; DELETE FROM VendaBilheteFrequencia; DELETE FROM VendaBilheteCategoria;
DELETE FROM Frequencia; DELETE FROM FrequenciaVigencia;
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado, DescontoTipo, DescontoValor, ValidarIdadeMinima,
  ValidarIdadeMaxima, PermitirAplicarDesconto, PermitirDescontoFaixaEtaria, TipoTrecho) VALUES
  (7, 10, 1, 'Percentual', 50, 15, 29, 1, 1, 'Estadual'), (8, 11, 0, NULL, 0, 60, 0, 0, 0, NULL);
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES
  (2, 2, 'Jovem', 2, 7), (3, 2, 'Idoso', 2, 8);
INSERT INTO HorarioPoltronaEspecialNumero (HorarioPoltronaEspecial_Id, Poltrona, Plataforma) VALUES
  (2, 4, 'Ambos'), (2, 3, 'Agência'), (2, 5, 'Internet'), (3, 6, 'Ambos');
INSERT INTO VendaBilheteDescontoFaixaEtaria (VendaBilhete_Id, IdadeInicial, IdadeFinal, Percentagem) VALUES
  (7, 15, 20, 100), (7, 21, 29, 50.555);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (1, 'Dias úteis', 1, 1, 1, 1, 1, 0, 0, 'Excluir');
INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (1, 1), (1, 2);
INSERT INTO VendaBilheteFrequencia (VendaBilhete_Id, Frequencia_Id) VALUES (7, 1);
INSERT INTO VendaBilheteCategoria (VendaBilhete_Id, TipoVeiculo_Id) VALUES (7, 1), (7, 2);
)SQL";

class PoltronasEspeciais : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CarregarDados();
        ExecRaw(kEspeciais);
    }
    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

TEST_F(PoltronasEspeciais, ConfirmedRulesOfTheScheduleWithTheirLists)
{
    auto cds = Abrir(horarios.CarregarPoltronasEspeciais(2));
    std::string campos;
    for (int i = 0; i < cds->FieldCount(); ++i) campos += (i ? "," : "") + cds->Fields(i).FieldName();
    EXPECT_EQ(campos, "Quantidade,Tipo,VendaBilhete_Id,TipoBilhete_Codigo,TipoBilhete_Descricao,descontoTipo,"
                      "descontoValor,validarIdadeMinima,validarIdadeMaxima,permitirAplicarDesconto,"
                      "permitirDescontoFaixaEtaria,FaixaEtaria_lista,Frequencia_lista,Categoria_lista,tipoTrecho,"
                      "Poltrona_Agencia,Poltrona_Internet");
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Tipo").AsString(), "Jovem");
    EXPECT_EQ(cds->FieldByName("VendaBilhete_Id").AsInteger(), 7);
    EXPECT_EQ(cds->FieldByName("TipoBilhete_Codigo").AsString(), "10");
    EXPECT_EQ(cds->FieldByName("TipoBilhete_Descricao").AsString(), "Jovem");
    EXPECT_EQ(cds->FieldByName("FaixaEtaria_lista").AsString(), "15|20|100.00,21|29|50.56");
    EXPECT_EQ(cds->FieldByName("Frequencia_lista").AsString(), "0111110|Excluir|2020-01-01|0");
    EXPECT_EQ(cds->FieldByName("Categoria_lista").AsString(), "02,04");
    EXPECT_EQ(cds->FieldByName("tipoTrecho").AsString(), "Estadual");
    EXPECT_EQ(cds->FieldByName("Poltrona_Agencia").AsString(), "3,4");
    EXPECT_EQ(cds->FieldByName("Poltrona_Internet").AsString(), "5");
    EXPECT_TRUE(Abrir(horarios.CarregarPoltronasEspeciais(99))->IsEmpty());
}

} // namespace
