// The passenger statistics of a departing trip at an agency, on a session: counts taken before the
// filters, destinations of the passengers on board, the header company rule.
#include "modules/agencia/AgenciaRelatorios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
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

// Line 2001 from 0001 to 0004 (route 0001|0002|0003|0004|, positions 1, 6, 11, 16), run by company
// 00001 and before it by 00002, the new operator, which still names trips before 2030-06-01.
// Tickets of 2030-02-01 08:00, outbound, by seat: 01 0001-0004, 02 0003-0004, 03 0001-0003,
// 04 a child 0001-0002, 05 0002-0004 sold at 0002, 10 a reservation 0003-0004, 11 of the previous
// company 0003-0004; left out of the selection: 06 type 04, 07 cancelled, 08 another company, a
// ticket without a seat, one of another day.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM MyOrb.MSGPA50;
DELETE FROM Parametro WHERE Nome IN ('DataAberturaTARNELO', 'CodigoEmpresaTARNELO');
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "Alfa")
      .Agencia(2, "0002", "Beta")
      .Agencia(3, "0003", "Gama")
      .Agencia(4, "0004", "Delta")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Nova Ltda', 'Nova'), (2, 'Viação Antiga Ltda', 'Antiga');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2);
)SQL" + korvane::test::Cenario()
      .Linha(1, "2001", 1).Com("EmpresaAnterior_Id", 2).Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 4)
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 100), (1, 3, 'Ida', 200), (1, 4, 'Ida', 300),
  (1, 4, 'Volta', 0), (1, 3, 'Volta', 100), (1, 2, 'Volta', 200), (1, 1, 'Volta', 300);
INSERT INTO Parametro (Nome, Valor) VALUES ('DataAberturaTARNELO', '01/06/2030'), ('CodigoEmpresaTARNELO', '00002');
INSERT INTO MyOrb.MSGPA50 (Empresa, Modelo, CodLin, Saida, Viagem, Sentido, HorInic, HorPart, Poltrona, CodOrig, CodDes,
  CodEmb, Desemb, CodAgExt, TipoBilh, SitBilh, NomePass) VALUES
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '08:00', '01', '0001', '0004', '0001', '0004', '0001', '01', 'N', 'A'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', '02', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'B'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '08:00', '03', '0001', '0003', '0001', '0003', '0001', '01', 'N', 'C'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '08:00', '04', '0001', '0002', '0001', '0002', '0001', '08', 'N', 'D'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '09:00', '05', '0002', '0004', '0002', '0004', '0002', '01', 'N', 'E'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', '06', '0003', '0004', '0003', '0004', '0003', '04', 'N', 'F'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', '07', '0003', '0004', '0003', '0004', '0003', '01', 'C', 'G'),
  ('00009', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', '08', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'H'),
  ('00001', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', ' ', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'I'),
  ('00001', 'BPE', '2001', '2030-02-02', '2030-02-02', '1', '08:00', '10:00', '09', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'J'),
  ('00001', 'RESERVA', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', '10', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'K'),
  ('00002', 'BPE', '2001', '2030-02-01', '2030-02-01', '1', '08:00', '10:00', '11', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'L'),
  ('00001', 'RESERVA', '2001', '2020-02-01', '2020-02-01', '1', '08:00', '10:00', '01', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'M'),
  ('00001', 'BPE', '2001', '2020-02-01', '2020-02-01', '1', '08:00', '10:00', '02', '0003', '0004', '0003', '0004', '0003', '01', 'N', 'N');
)SQL";

class Estatistica : public ::testing::Test {
protected:
    // Loaded once for the suite, since the tests only read through the report. kDados clears the
    // tables it fills first, so rows left by other suites cannot enter the counts.
    static void SetUpTestSuite() { ExecRaw(kDados); }
    SessaoDeTeste sessao;
};

// The expected strings list their values in this order. The first four fields describe a
// destination; the last five are counts for the whole trip at the agency and stand on one row
// only.
const std::vector<std::string> kCampos{"Desemb", "Qtd", "Poltronas", "PosLinha", "Chegaram", "Embarcaram",
                                       "Desembarc", "SegViag", "Crianca"};

rtl::TDateTime Dia(int ano, int mes, int dia) { return rtl::EncodeDate(ano, mes, dia); }

TEST_F(Estatistica, CountsComeBeforeTheFiltersAndGoOnTheFarthestDestination)
{
    // The tickets stay the same in all cases; only the agency and the filter change.
    struct Caso {
        const char* agencia;
        bool somenteEmbarque;
        Rows esperado;
    };
    // Counts for 0003: 3 arrive + 3 board - 1 alights = 5 go on. PosLinha is the position of the
    // code in "0001|0002|0003|0004|", five characters per agency, so 0004 is at 16. With the
    // filter, Qtd falls to 3 while SegViag stays 5. At 0001 the counts stand on the 0004 row, the
    // farthest destination. At 0004 all 5 arrivals alight and none go on. Crianca is 1 in every
    // case, even after the child has left at 0002.
    const Caso casos[] = {
        // At 0003: 01, 03 and 05 arrived (03 alights here), 02, 10 and 11 board; the child alighted before.
        {"0003", false, {"0004|5|01,02,05,10,11|16|3|3|1|5|1"}},
        // Only tickets sold here: 01 and 05 leave the list, not the counts.
        {"0003", true, {"0004|3|02,10,11|16|3|3|1|5|1"}},
        // At the line's first agency nobody arrived on the bus.
        {"0001", false, {"0002|1|04|6|-|-|-|-|-", "0003|1|03|11|-|-|-|-|-", "0004|1|01|16|0|3|0|3|1"}},
        // At the last agency everybody alights: a row with the counts alone.
        {"0004", false, {"-|-|-|-|5|0|5|0|1"}},
    };
    for (const auto& c : casos) {
        // The last argument is true so that reservation 10 stays in the list; the test on
        // 2020-02-01 covers false.
        const auto pacote = agencia::RelatorioEstatisticaPassageiros(c.agencia, "08:00", "2001", 1, Dia(2030, 2, 1),
                                                                     c.somenteEmbarque, false, true, true);
        // The agency and the filter flag are printed on failure, because the cases share this one
        // expectation.
        EXPECT_EQ(Linhas(pacote, kCampos), c.esperado) << c.agencia << " " << c.somenteEmbarque;
    }
}

TEST_F(Estatistica, HeaderNamesThePreviousCompanyBeforeTheOpeningDate)
{
    // The trip of 2030-02-01 is before the DataAberturaTARNELO date of 01/06/2030, so the header
    // must name company 00002, although the line itself belongs to 00001.
    const auto pacote =
        agencia::RelatorioEstatisticaPassageiros("0003", "08:00", "2001", 1, Dia(2030, 2, 1), false, false, true, true);
    // Agencia_Nome comes back padded to 30 characters: "Gama" and 26 spaces. Extremos and
    // OrigemDestino give the ends of the line, whichever agency asks, and Sentido is the number
    // passed in, not a word.
    EXPECT_EQ(Linhas(pacote, {"Agencia", "Agencia_Nome", "Empresa", "Empresa_Nome", "Linha", "Extremos", "OrigemDestino",
                              "Sentido", "Horario"}),
              (Rows{"0003|Gama" + std::string(26, ' ') + "|00002|Viação Antiga Ltda|2001|Alfa x Delta|"
                    "Origem.: Alfa - Destino: Delta|1|08:00"}));
}

// The trip is in 2020 so that its departure is in the past whenever the test runs.
TEST_F(Estatistica, ReservationsThatHaveLeftAreDroppedUnlessShown)
{
    // 2020-02-01: a reservation long gone and a sold ticket, both boarding at 0003.
    EXPECT_EQ(Linhas(agencia::RelatorioEstatisticaPassageiros("0003", "08:00", "2001", 1, Dia(2020, 2, 1), false, false,
                                                              true, false),
                     {"Poltronas", "Embarcaram"}),
              (Rows{"02|2"}));
    // The same call with the last argument true brings seat 01, the reservation, back into the
    // list. Embarcaram is 2 both times, because the boarding count is taken before the reservation
    // is dropped.
    EXPECT_EQ(Linhas(agencia::RelatorioEstatisticaPassageiros("0003", "08:00", "2001", 1, Dia(2020, 2, 1), false, false,
                                                              true, true),
                     {"Poltronas", "Embarcaram"}),
              (Rows{"01,02|2"}));
}

TEST_F(Estatistica, NoTicketIsRefused)
{
    // 09:00 is the time at which ticket 05 leaves 0002 (HorPart), while the trip starts at 08:00
    // (HorInic). Getting no data shows that the report looks a trip up by its starting time, not
    // by the time at a stop along the way.
    EXPECT_EQ(ErrorMessage([] {
                  agencia::RelatorioEstatisticaPassageiros("0003", "09:00", "2001", 1, Dia(2030, 2, 1), false, false,
                                                           true, true);
              }),
              "A consulta não retornou dados.");
}

} // namespace
