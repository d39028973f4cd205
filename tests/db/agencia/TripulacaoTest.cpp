// The agency's trip-operation look-ups on a session: the crew list with its order, previous duties and
// collectors, the double crews, the trip summary per prefix, the vehicles, and the driver roster of a
// leg in both rotations.
#include "modules/agencia/AgenciaTripulacao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/agencia/PacoteTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Five agencies with no town (local time = database time). Trip 1 (2030-01-10 06:00) stops at the
// five, 101..105, with a double crew A (at the wheel) and B over the whole trip, C travelling to take
// over, a cancelled duty of D, collector E and a cancelled collector F, a vehicle and a cancelled one.
// Trip 2 has a vehicle type without prefix; trip 3 and 6 are past trips where A drove; trip 4 has no
// crew; trip 5 (2030-01-11 06:00) has two stops fourteen hours apart and an hourly double crew.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM PessoaFuncionario;
DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo;
DELETE FROM PoderConcedente; DELETE FROM TipoVeiculo; DELETE FROM VeiculoPoderConcedente; DELETE FROM PrefixoLinha;
DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM ViagemMotorista;
DELETE FROM ViagemMotoristaCancel; DELETE FROM ViagemMotoristaDupla; DELETE FROM ViagemCobrador;
DELETE FROM ViagemCobradorCancel; DELETE FROM Veiculo; DELETE FROM ViagemVeiculo; DELETE FROM ViagemVeiculoCancel;
DELETE FROM MapaPoltronaItem; DELETE FROM Parametro WHERE Nome = 'intervaloFichaMovimentacaoMotorista';
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "Alfa")
      .Agencia(2, "0002", "Beta")
      .Agencia(3, "0003", "Gama")
      .Agencia(4, "0004", "Delta")
      .Agencia(5, "0005", "Épsilon")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Teste Ltda', 'Viação Teste'), (11, 'Ana', 'ANA'),
  (12, 'Bruno', 'BRUNO'), (13, 'Caio', 'CAIO'), (14, 'Davi', 'DAVI'), (15, 'Edu', 'EDU'), (16, 'Fabio', 'FABIO');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (11, 'M11', 'S11'), (12, 'M12', 'S12'),
  (13, 'M13', 'S13'), (14, 'M14', 'S14'), (15, 'C15', 'T15'), (16, 'C16', 'T16');
INSERT INTO PoderConcedente (Id, Descricao) VALUES (1, 'ANTT');
INSERT INTO TipoVeiculo (Id, Descricao_Empresa) VALUES (1, 'Executivo'), (2, 'Leito');
INSERT INTO VeiculoPoderConcedente (Id, TipoVeiculo_Id, PoderConcedente_Id) VALUES (1, 1, 1), (2, 2, NULL);
)SQL" + korvane::test::Cenario()
      .Linha(1, "1001", 1).Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 5).Com("PoderConcedente_Id", 1)
      .Sql() + R"SQL(
INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (1, 1, 1, '111', '12-0001-00'), (2, 1, 1, '112', NULL), (3, 1, 2, '999', NULL);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 5);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 100), (1, 3, 'Ida', 200), (1, 4, 'Ida', 300), (1, 5, 'Ida', 400);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "06:00", "Ida").Com("Seccionamento_Id_Referencia", 1)
      .Viagem(1, "2030-01-10").Com("TipoVeiculo_Id", 1).Com("MapaViagem", "M-1")
      .Viagem(2, "2030-01-09").Com("TipoVeiculo_Id", 2).Com("Intermediaria", 1)
      .Viagem(3, "2020-01-05").Com("HoraSaida", "08:00").Com("TipoVeiculo_Id", 1)
      .Viagem(4, "2030-01-12").Com("TipoVeiculo_Id", 1)
      .Viagem(5, "2030-01-11").Com("TipoVeiculo_Id", 1)
      .Viagem(6, "2020-01-03").Com("HoraSaida", "07:00").Com("TipoVeiculo_Id", 1)
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada) VALUES
  (101, 1, 1, 0, NULL), (102, 1, 2, 120, 10), (103, 1, 3, 300, 15), (104, 1, 4, 600, 0), (105, 1, 5, 840, 0),
  (301, 3, 1, 0, 0), (302, 3, 3, 180, 0), (601, 6, 1, 0, 0), (602, 6, 5, 600, 0),
  (401, 4, 1, 0, 0), (402, 4, 5, 840, 0), (501, 5, 1, 0, 0), (502, 5, 5, 840, 0);
INSERT INTO ViagemMotorista (Id, Pessoa_Id_Motorista, ViagemItem_Id_Origem, ViagemItem_Id_Destino, Tipo, Situacao,
  Alternancia) VALUES
  (1, 11, 101, 105, 'Dupla', 'DIRIGINDO', 'SECCIONAMENTO'), (2, 12, 101, 105, 'DUPLA', 'DESCANSANDO', 'SECCIONAMENTO'),
  (3, 13, 101, 103, 'deslocamento', NULL, NULL), (4, 14, 101, 105, 'DUPLA', 'DIRIGINDO', 'SECCIONAMENTO'),
  (10, 11, 301, 302, 'DUPLA', 'DIRIGINDO', 'HORA'), (11, 11, 601, 602, 'PONTE', 'DIRIGINDO', 'HORA'),
  (12, 12, 601, 602, 'DUPLA', NULL, 'HORA'), (13, 12, 601, 602, 'DUPLA', NULL, 'HORA'),
  (50, 11, 501, 502, 'DUPLA', 'DIRIGINDO', 'HORA'), (51, 12, 501, 502, 'DUPLA', NULL, 'HORA');
INSERT INTO ViagemMotoristaCancel (ViagemMotorista_Id) VALUES (4), (12), (13);
INSERT INTO ViagemMotoristaDupla (ViagemMotorista1_Id, ViagemMotorista2_Id) VALUES (1, 2), (50, 51);
INSERT INTO ViagemCobrador (Id, ViagemItem_Id, Pessoa_Id_Cobrador) VALUES (1, 102, 15), (2, 101, 16);
INSERT INTO ViagemCobradorCancel (ViagemCobrador_Id) VALUES (2);
INSERT INTO Veiculo (Id, Codigo, Placa, MapaPoltrona_Id, ArCondicionado, Sanitario) VALUES
  (1, '1010', 'ABC1D23', 900, 1, 1), (2, '2020', 'XYZ9K87', 900, 0, 0);
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna) VALUES (900, 1, 1, 1), (900, 2, 1, 2), (900, 3, 2, 1);
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (1, 103, 2), (2, 101, 1), (3, 101, 2);
INSERT INTO ViagemVeiculoCancel (ViagemVeiculo_Id) VALUES (3);
INSERT INTO Parametro (Nome, Valor) VALUES ('intervaloFichaMovimentacaoMotorista', '04:00');
)SQL";

// The crew data is loaded once for the suite. Tests that change it work on driver duty 50, the
// interval parameter or the stops of trip 5, and the change must be undone before the next test
// reads them.
class Tripulacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    void TearDown() override
    {
        // The UPDATE resets a changed interval but finds no row after a test has deleted it, so
        // the INSERT brings the row back. Duty 50 returns to the type and alternation it was
        // seeded with. The stops' Ativa flag is not reset here; the test that changes it restores
        // it itself.
        ExecRaw("UPDATE Parametro SET Valor = '04:00' WHERE Nome = 'intervaloFichaMovimentacaoMotorista';"
                "INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('intervaloFichaMovimentacaoMotorista', '04:00');"
                "UPDATE ViagemMotorista SET Tipo = 'DUPLA', Alternancia = 'HORA' WHERE Id = 50;");
    }

    SessaoDeTeste sessao;
};


// Drivers and collectors are numbered separately and then merged by that number, the driver first.
// The double crew takes 1 and 2 and the travelling driver 3, whatever the letter case of Tipo.
TEST_F(Tripulacao, CrewListOrdersDriversThenTravellersAndAddsTwoCollectorRows)
{
    // Davi and Fabio are missing because their duties are cancelled. Ana, seeded as DIRIGINDO, has
    // proximo 1. The second collector row is a blank to make up two: its code and name are NULL,
    // while the stop texts of both collector rows are empty and their destination id is NULL.
    EXPECT_EQ(Linhas(agencia::ConsMotorista(1, 0, 0), {"Ordem", "Tipo", "Codigo", "CodigoSAT", "Motorista", "proximo",
                                                       "SeccCodigoOrigem", "SeccDestino", "ViagemItem_id_Destino"}),
              (Rows{"1|Dupla|M11|S11|ANA|1|0001|Épsilon|105", "1|COBRADOR|C15|T15|EDU|0|||-",
                    "2|DUPLA|M12|S12|BRUNO|0|0001|Épsilon|105", "2|COBRADOR|-|-|-|0|||-",
                    "3|deslocamento|M13|S13|CAIO|0|0001|Gama|103"}));
}

// Trip 4 has no driver or collector rows, yet the two collector places are still returned, so the
// packet is never empty here.
TEST_F(Tripulacao, TripWithoutCrewReturnsTheTwoBlankCollectorRows)
{
    EXPECT_EQ(Linhas(agencia::ConsMotorista(4, 0, 0), {"Ordem", "Tipo", "Codigo", "Motorista"}),
              (Rows{"1|COBRADOR|-|-", "2|COBRADOR|-|-"}));
}

// A drove on trip 3 (the latest, 08:00 to 11:00) and on trip 6 as a bridge; both of B's earlier
// duties are cancelled, so B has none.
TEST_F(Tripulacao, PreviousDutyTimesComeFromTheDriversLatestEarlierDuty)
{
    // Trip 3 leaves at 08:00 and its leg ends at the stop with 180 minutes, hence 11:00. Trip 6 is
    // two days older and loses to it, and trip 5 is later than trip 1, so it is no earlier duty.
    // The rows keep the merged order of the crew list, with the collectors' times NULL.
    EXPECT_EQ(Linhas(agencia::ConsMotorista(1, 0, 0),
                     {"Motorista", "dtJornadaAnterior", "hrEntradaJornadaAnterior", "hrSaidaJornadaAnterior"}),
              (Rows{"ANA|2020-01-05 08:00|2020-01-05 08:00|2020-01-05 11:00", "EDU|-|-|-", "BRUNO|-|-|-", "-|-|-|-",
                    "CAIO|-|-|-"}));
}

// A pair becomes one row, with ids, codes and names joined by commas in the same order, so 11, M11
// and ANA belong together. Caio is in no pair and does not appear.
TEST_F(Tripulacao, DoubleCrewsJoinTheirDriversPerLeg)
{
    EXPECT_EQ(Linhas(agencia::ConsMotoristaDupla(1), {"itinerario", "Linha", "Sentido", "Pessoa_id_Motorista", "Codigo",
                                                     "Motorista", "ViagemItem_id_Origem", "ViagemItem_id_Destino"}),
              (Rows{"Alfa X Épsilon|1001 - Alfa x Épsilon|Ida|11,12|M11,M12|ANA,BRUNO|101|105"}));
}

// Trip 1 has vehicle type 1, which links to the line's authority and to two prefixes, so the same
// trip comes back twice. The first shows its PrefixoANTT; the second has none and falls back to
// 112. Prefix 999 hangs on vehicle type 2 and is left out.
TEST_F(Tripulacao, SummaryHasOneRowPerPrefixOfTheVehicleTypeUnderTheLinesAuthority)
{
    EXPECT_EQ(Linhas(agencia::ConsResumoViagem(1), {"Linha", "Empresa", "empresaCodigo", "PoderConcedente", "TipoVeiculo",
                                                   "Prefixo", "Descricao", "SeccRef", "MapaViagem", "Intermediaria"}),
              (Rows{"1001 - Alfa x Épsilon|Viação Teste|00001|ANTT|Executivo|12-0001-00|10/01/2030 06:00 Ida 1001|0001 - Alfa|M-1|Não",
                    "1001 - Alfa x Épsilon|Viação Teste|00001|ANTT|Executivo|112|10/01/2030 06:00 Ida 1001|0001 - Alfa|M-1|Não"}));
    // Trip 2 uses vehicle type 2, whose link has a NULL authority and so never equals the line's.
    // The result is an empty packet, not an error.
    EXPECT_TRUE(Linhas(agencia::ConsResumoViagem(2), {"Linha"}).empty());
}

// The rows follow the route and not the assignment ids: assignment 2 at Alfa comes before
// assignment 1 at Gama. Vehicle 2020 was also assigned at Alfa, but that assignment is cancelled,
// so it shows only at Gama.
TEST_F(Tripulacao, VehiclesAlongTheRouteLeaveOutCancelledAssignments)
{
    // Both vehicles use seat map 900, which has three seats, so both show 3.
    EXPECT_EQ(Linhas(agencia::ConsVeiculo(1), {"Seccionamento", "Veiculo_Codigo", "Veiculo_Placa", "Veiculo_Poltronas",
                                              "Veiculo_ArCondicionado", "Veiculo_Sanitario", "Veiculo_Som"}),
              (Rows{"Alfa|1010|ABC1D23|3|True|True|False", "Gama|2020|XYZ9K87|3|False|False|False"}));
}

// The roster tests read these columns in this order: stop, driver's registration and number,
// arrival, departure and wait. The registration is CodigoSAT, such as S11, and not the code M11.
const std::vector<std::string> kEscala{"id", "CodigoSecc", "MatriculaMotoristaDirigindo", "OrdemMotorista",
                                       "ChegadaLocal", "SaidaLocal", "tempoParada"};

// With alternation SECCIONAMENTO the wheel passes to the other driver at each stop, starting with
// the one marked DIRIGINDO.
TEST_F(Tripulacao, StopRotationChangesDriverAtEveryStop)
{
    // Stop 102 is 120 minutes from 06:00, so the bus arrives at 08:00 and leaves at 08:10 after
    // its wait of 10. Stop 103 is reached at 11:00, 300 minutes from the start: the wait at 102 is
    // not added again. The first stop has no arrival, and the last has no departure or wait.
    EXPECT_EQ(Linhas(agencia::ConsEscalaViagemMotorista(1, 101, 105), kEscala),
              (Rows{"101|0001|S11|1|-|2030-01-10 06:00|-", "102|0002|S12|2|2030-01-10 08:00|2030-01-10 08:10|10",
                    "103|0003|S11|1|2030-01-10 11:00|2030-01-10 11:15|15",
                    "104|0004|S12|2|2030-01-10 16:00|2030-01-10 16:00|0", "105|0005|S11|1|2030-01-10 20:00|-|-"}));
}

// With alternation HORA the change comes after each interval from the parameter, here 04:00,
// wherever the bus is.
TEST_F(Tripulacao, TimeRotationChangesDriverEveryIntervalAndKeepsAShortLastStretch)
{
    // From 06:00 the changes fall at 10:00, 14:00 and 18:00. Each is shown as a one-minute stop,
    // such as 09:59 to 10:00, and keeps the origin's id 501 because no real stop lies there. The
    // next change would be at 22:00, after the arrival at 20:00, so the last stretch lasts two
    // hours and the final row keeps its driver, S12.
    EXPECT_EQ(Linhas(agencia::ConsEscalaViagemMotorista(5, 501, 502), kEscala),
              (Rows{"501|0001|S11|1|-|2030-01-11 06:00|-", "501|0001|S12|2|2030-01-11 09:59|2030-01-11 10:00|1",
                    "501|0001|S11|1|2030-01-11 13:59|2030-01-11 14:00|1",
                    "501|0001|S12|2|2030-01-11 17:59|2030-01-11 18:00|1", "502|0005|S12|2|2030-01-11 20:00|-|-"}));
}

// Changing duty 50 alone is enough for both parts; duty 51, its partner, stays a DUPLA with
// alternation HORA.
TEST_F(Tripulacao, BridgeAtTheWheelAndUnknownAlternation)
{
    ExecRaw("UPDATE ViagemMotorista SET Tipo = 'Ponte' WHERE Id = 50");
    const auto ponte = Linhas(agencia::ConsEscalaViagemMotorista(5, 501, 502), {"MatriculaMotoristaDirigindo", "OrdemMotorista"});
    // Checked with ASSERT because the rows are indexed next. The bridge does not change the number
    // of rows.
    ASSERT_EQ(ponte.size(), 5u);
    // While the bridge driver has the wheel, the registration is empty text and the driver number
    // is NULL; the partner's row reads as usual.
    EXPECT_EQ(ponte[0], "|-");
    EXPECT_EQ(ponte[1], "S12|2");

    // The type goes back to DUPLA so that the alternation is the only difference. TURNO is neither
    // of the two known rotations, and the roster comes back empty without an error.
    ExecRaw("UPDATE ViagemMotorista SET Tipo = 'DUPLA', Alternancia = 'TURNO' WHERE Id = 50");
    EXPECT_TRUE(Linhas(agencia::ConsEscalaViagemMotorista(5, 501, 502), kEscala).empty());
}

// A missing row and an unusable value have different messages. Zero is refused like text that is
// no time, since steps of zero would never reach the arrival.
TEST_F(Tripulacao, DrivingIntervalMustBeSetAndPositive)
{
    struct Caso {
        const char* sql;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"DELETE FROM Parametro WHERE Nome = 'intervaloFichaMovimentacaoMotorista'",
         "Parâmetro: intervaloFichaMovimentacaoMotorista não informado!"},
        {"UPDATE Parametro SET Valor = '00:00' WHERE Nome = 'intervaloFichaMovimentacaoMotorista'",
         "Parâmetro: intervaloFichaMovimentacaoMotorista inválido!"},
        {"UPDATE Parametro SET Valor = 'duas horas' WHERE Nome = 'intervaloFichaMovimentacaoMotorista'",
         "Parâmetro: intervaloFichaMovimentacaoMotorista inválido!"},
    };
    for (const auto& c : casos) {
        // Called by hand because the first case deletes the row. Without it the UPDATEs that
        // follow would change nothing, and those cases would get the message for a missing row.
        TearDown();
        ExecRaw(c.sql);
        EXPECT_EQ(ErrorMessage([] { agencia::ConsEscalaViagemMotorista(5, 501, 502); }), c.mensagem) << c.sql;
    }
}

// An inactive stop is not among the trip's stops, so a leg that ends or starts there cannot be timed.
TEST_F(Tripulacao, TimeRotationNeedsBothEndsOfTheLeg)
{
    // Stop 502 is the destination of the leg and 501 its origin, so each case names the end that
    // is missing.
    const std::pair<int, const char*> casos[] = {{502, "Erro, não foi possível encontrar seccionamento final"},
                                                 {501, "Erro, não foi possível encontrar seccionamento inicial"}};
    for (const auto& [parada, mensagem] : casos) {
        ExecRaw("UPDATE ViagemItem SET Ativa = 0 WHERE Id = " + std::to_string(parada));
        const auto msg = ErrorMessage([] { agencia::ConsEscalaViagemMotorista(5, 501, 502); });
        // The stop is made active again before the comparison, as TearDown does not do it. If 502
        // stayed inactive, the second case would run with both ends missing and no longer test the
        // origin alone.
        ExecRaw("UPDATE ViagemItem SET Ativa = 1 WHERE Id = " + std::to_string(parada));
        EXPECT_EQ(msg, mensagem);
    }
}

} // namespace
