// The parcel list and the parcel statistics of a departing trip at an agency, on a session.
#include "modules/agencia/AgenciaRelatorios.h"
#include "tests/db/agencia/PacoteTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace korvane::test;

namespace {

// Line 5001 from 0001 to 0004 (route 0001|0002|0003|0004|); trip 1 on 2030-05-01 09:00 outbound,
// trip 2 the day before. Confirmed parcels on trip 1: 1 from 0001 to 0003 (a person's), 2 from 0002
// to 0004 (a company's, whose CNPJ the 15-character field cuts), 3 from 0003 to 0004, 5 from 0001 (its first leg on trip 2) to 0004;
// parcel 4 is not confirmed.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM PessoaFisica;
DELETE FROM PessoaJuridica; DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota;
DELETE FROM LinhaKmTempo; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM Encomenda; DELETE FROM EncomendaExpedicao;
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "Alfa")
      .Agencia(2, "0002", "Beta")
      .Agencia(3, "0003", "Gama")
      .Agencia(4, "0004", "Delta")
      .Agencia(9, "0009", "Fora")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo) VALUES (1, 'Viação Carga Ltda', 'Carga', 'Juridica'),
  (10, 'Rita Remetente', 'Rita', 'Fisica'), (11, 'Loja Remetente Ltda', 'Loja', 'Juridica');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (10, '111.444.777-35');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (11, '12.345.678/0001-95');
)SQL" + korvane::test::Cenario()
      .Linha(1, "5001", 1).Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 4)
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 100), (1, 3, 'Ida', 200), (1, 4, 'Ida', 300);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "09:00", "Ida")
      .Viagem(1, "2030-05-01")
      .Viagem(2, "2030-04-30")
      .Sql() + R"SQL(
INSERT INTO Encomenda (Id, Confirmada, Pessoa_Id_Remetente, Pessoa_Nome_Destinatario) VALUES
  (1, 1, 10, 'Davi'), (2, 1, 11, 'Eva'), (3, 1, 10, 'Flor'), (4, 0, 10, 'Gil'), (5, 1, 11, 'Hugo');
INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (1, 1, 1, 1, 3), (2, 2, 1, 2, 4), (3, 3, 1, 3, 4), (4, 4, 1, 1, 4), (5, 5, 2, 1, 2), (6, 5, 1, 2, 4);
)SQL";

class Encomendas : public ::testing::Test {
protected:
    // Runs once for the whole suite: the tests only call reports, so they can share these rows.
    // The session, by contrast, is created anew for each test.
    static void SetUpTestSuite() { ExecRaw(kDados); }
    SessaoDeTeste sessao;
};

// Must equal the date of trip 1 in kDados. Trip 2 runs the day before and carries the first leg of
// parcel 5.
const rtl::TDateTime kDia = rtl::EncodeDate(2030, 5, 1);

TEST_F(Encomendas, ListNumbersEveryConfirmedParcelOfTheTrip)
{
    // Total is a running number, not an id: parcel 4 is not confirmed, so parcel 5 gets number 4.
    // Parcel 5 shows Alfa as origin from its leg on trip 2 and Delta as destination from its leg
    // on trip 1. The CNPJ 12.345.678/0001-95 keeps its first 15 characters, 12.345.678/0001.
    EXPECT_EQ(Linhas(agencia::RelatorioListaEncomendas("0002", "5001", "Ida", "09:00", kDia, false),
                     {"Encomenda", "RemetenteNome", "RemetenteDoc", "DestinatarioNome", "Total", "DestinoEncomenda",
                      "Horario", "Qtd"}),
              (Rows{"1|Rita Remetente|111.444.777-35|Davi|1|0001 - Alfa X 0003 - Gama|09:00|1",
                    "2|Loja Remetente Ltda|12.345.678/0001|Eva|2|0002 - Beta X 0004 - Delta|09:00|1",
                    "3|Rita Remetente|111.444.777-35|Flor|3|0003 - Gama X 0004 - Delta|09:00|1",
                    "5|Loja Remetente Ltda|12.345.678/0001|Hugo|4|0001 - Alfa X 0004 - Delta|09:00|1"}));
    // With the last argument true, the list keeps parcels whose leg on this trip starts at the
    // agency. Parcel 5 qualifies because its second leg starts at 0002, although it set out from
    // 0001. The numbering restarts over the kept rows, and OrigemXDestino gives the ends of the
    // line, not of the parcel.
    EXPECT_EQ(Linhas(agencia::RelatorioListaEncomendas("0002", "5001", "Ida", "09:00", kDia, true),
                     {"Encomenda", "Total", "Agencia", "Empresa", "OrigemXDestino", "DataHora", "Sentido"}),
              (Rows{"2|1|0002|00001|Origem.: Alfa - Destino: Delta|01/05/2030|Ida",
                    "5|2|0002|00001|Origem.: Alfa - Destino: Delta|01/05/2030|Ida"}));
}

TEST_F(Encomendas, StatisticsCountEveryParcelAndListThoseOnBoard)
{
    // The expected strings follow this order. The four counts stand on the first row and balance:
    // 2 arrive + 1 boards - 0 alight = 3 go on. Parcel 5 counts as arriving because its first leg,
    // on trip 2, starts before this agency.
    const std::vector<std::string> campos{"Encomenda", "Encomendas", "Embarcaram", "Desembarcaram", "Chega", "Seguem"};
    // At 0002: 1 and 5 arrive, 2 boards; 3 starts after the agency and is neither listed nor counted.
    EXPECT_EQ(Linhas(agencia::RelatorioEstatisticaEncomendas("0002", "5001", "Ida", "09:00", kDia, false), campos),
              (Rows{"1|1,5|1|0|2|3", "2|2|-|-|-|-", "5|5|-|-|-|-"}));
    // An agency off the route has nothing on board: one row with the counts alone.
    EXPECT_EQ(Linhas(agencia::RelatorioEstatisticaEncomendas("0009", "5001", "Ida", "09:00", kDia, false), campos),
              (Rows{"-|,5|0|0|0|0"}));
}

TEST_F(Encomendas, NoParcelIsRefused)
{
    // The parcels travel on an "Ida" trip at 09:00, so one call misses by direction and the other
    // by time. Both raise the message themselves instead of returning an empty package. That
    // differs from an agency off the route, where the trip has parcels and a row of counts comes
    // back.
    EXPECT_EQ(ErrorMessage([] { agencia::RelatorioListaEncomendas("0002", "5001", "Volta", "09:00", kDia, false); }),
              "A consulta não retornou dados.");
    EXPECT_EQ(ErrorMessage([] { agencia::RelatorioEstatisticaEncomendas("0002", "5001", "Ida", "10:00", kDia, false); }),
              "A consulta não retornou dados.");
}

} // namespace
