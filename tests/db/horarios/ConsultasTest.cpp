// The look-ups of the schedules module and the private routines of its searches, called in process on
// a session: stop names and ids, trips by departure, the dialogs' schedule and trip finders, a trip's
// header, intermediate trips, fare classes, rules by date, permissions, the revenue, km and delay of a
// trip.
#include "common/ZuHorario.h"
#include "common/uTipo/Tarifa.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using rtl::EncodeDate;
using rtl::EncodeDateTime;
using rtl::EncodeTime;

namespace {

// States SP (1) and MG (2); stops 8001 and 8002 in SP, 8003 in MG, 8004 with an empty name, 8005
// without a town. Line 81 (8100, state authority) 8001 x 8003 with km marks 0, 100, 450 outbound;
// line 82 (8200, federal authority) and line 83 (8300, no authority). Schedules 81 (Ida 08:00, type
// 1, map 1) and 82 (Volta 14:00, several fares), 83 of line 82. Trips: 801 and 802 on 2027-05-10
// 08:00 (two of one line at one time), 803 (Volta, intermediate, 14:00:30), 804 (line 83, no
// authority), 805 (an extra trip of schedule 81 on 2027-05-11 09:00).
const std::string kDados = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM PoderConcedente; DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota;
DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo; DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem;
DELETE FROM Horario; DELETE FROM HorarioItem; DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM CarroTransito;
DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaLinha; DELETE FROM ClasseTarifariaItinerario;
DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM Vigencia; DELETE FROM VigenciaCancel;
DELETE FROM Usuarios; DELETE FROM Permissoes; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento;
DELETE FROM MyOrb.DescontoItem;
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (2, 'Minas Gerais', 'MG');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (3, 'Belo Horizonte', 2);
)SQL" + Cenario()
      .Agencia(81, "8001", "Tietê").Com("Localidade_Id", 1)
      .Agencia(82, "8002", "Campinas").Com("Localidade_Id", 2)
      .Agencia(83, "8003", "Belo Horizonte").Com("Localidade_Id", 3)
      .Agencia(84, "8004", "").Com("Localidade_Id", 1)
      .Agencia(85, "8005", "Sem cidade").Nulo("Localidade_Id")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Teste Ltda', 'Viação Teste');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO PoderConcedente (Id, Descricao, UF_Id) VALUES (1, 'ARTESP', 1), (2, 'ANTT', NULL);
)SQL" + Cenario()
      .Linha(81, "8100", 1).Com("Descricao", "Tietê x BH").Com("SeccionamentoOrigem_Id", 81).Com("SeccionamentoDestino_Id", 83)
          .Com("PoderConcedente_Id", 1)
      .Linha(82, "8200", 1).Com("Descricao", "Campinas x BH").Com("SeccionamentoOrigem_Id", 82).Com("SeccionamentoDestino_Id", 83)
          .Com("PoderConcedente_Id", 2)
      .Linha(83, "8300", 1).Com("Descricao", "Sem poder").Com("SeccionamentoOrigem_Id", 81).Com("SeccionamentoDestino_Id", 83)
          .Nulo("PoderConcedente_Id")
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (81, 81);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (81, 81), (82, 82), (83, 83);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (81, 81, 81, 'Ida', 0, 0), (82, 81, 82, 'Ida', 100, 90), (83, 81, 83, 'Ida', 450, 400),
  (84, 81, 83, 'Volta', 0, 0), (85, 81, 82, 'Volta', 350, 310), (86, 81, 81, 'Volta', 450, 400);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT) VALUES (1, 'Executivo', 'EXE', '02'),
  (2, 'Leito', 'LEI', '04');
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (1, 'Três');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES (1, 1, 1, 1, 1), (1, 2, 1, 2, 1), (1, 3, 1, 3, 1);
)SQL" + Cenario()
      .HorarioDaLinha(81, 81, "08:00", "Ida").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
          .Com("Intermediario", 0).Com("Seccionamento_Id_Referencia", 81).Com("VendaMultiplasTarifas", 0)
      .HorarioDaLinha(81, 82, "14:00", "Volta").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 2).Nulo("MapaPoltrona_Id")
          .Com("Intermediario", 1).Com("Seccionamento_Id_Referencia", 83).Com("VendaMultiplasTarifas", 2)
      .HorarioDaLinha(83, 83, "10:00", "Ida").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 1).Nulo("MapaPoltrona_Id")
          .Com("Intermediario", 0).Com("Seccionamento_Id_Referencia", 81).Nulo("VendaMultiplasTarifas")
      .Sql() + R"SQL(
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal) VALUES (811, 81, 81, 0), (812, 81, 82, 90),
  (813, 81, 83, 400);
)SQL" + Cenario()
      .ViagemDoHorario(81, 801, "2027-05-10", "08:00").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
          .Com("MapaViagem", "MV-801").Com("Intermediaria", 0)
      .ViagemDoHorario(81, 802, "2027-05-10", "08:00").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 2).Com("MapaPoltrona_Id", 1)
          .Nulo("MapaViagem").Com("Intermediaria", 0)
      .ViagemDoHorario(82, 803, "2027-05-10", "14:00:30").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 2).Nulo("MapaPoltrona_Id")
          .Nulo("MapaViagem").Com("Intermediaria", 1)
      .ViagemDoHorario(83, 804, "2027-05-10", "10:00").Com("Tipo", "Normal").Com("TipoVeiculo_Id", 1).Nulo("MapaPoltrona_Id")
          .Nulo("MapaViagem").Com("Intermediaria", 0)
      .ViagemDoHorario(81, 805, "2027-05-11", "09:00").Com("Tipo", "Extra").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
          .Nulo("MapaViagem").Com("Intermediaria", 0)
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada, Ativa) VALUES
  (8011, 801, 81, 0, 0, 1), (8012, 801, 82, 90, 10, 1), (8013, 801, 83, 400, 0, 1),
  (8051, 805, 81, 0, 0, 1), (8052, 805, 82, 95, 5, 1), (8053, 805, 83, 400, 0, 0);
INSERT INTO CarroTransito (Id, ViagemItem_Id, DataSaida, HoraSaida, Importado) VALUES
  (1, 8011, '2027-05-10', '08:05:00', 0), (2, 8012, '2027-05-10', '09:47:00', 1), (3, 8013, '0000-00-00', '00:00:00', 0),
  (4, 8052, '2027-05-11', '10:35:00', 0);
INSERT INTO ClasseTarifaria (Id, Descricao, Confirmado, DataVigenciaInicial, DataVigenciaFinal, TipoTrecho, PercentualLight,
  PercentualStandard, PercentualPremium) VALUES
  (1, 'Estadual', 1, '2027-01-01', '2027-12-31', 'Estadual', 10, 20, 30.1234),
  (2, 'Interestadual da linha 8200', 1, '2027-01-01', '2027-12-31', 'Interestadual', 5, 6, 7),
  (3, 'Trecho Tietê-Campinas', 1, '2027-01-01', '2027-12-31', 'Ambos', 1, 2, 3),
  (4, 'Não confirmada', 0, '2027-01-01', '2027-12-31', 'Ambos', 9, 9, 9),
  (5, 'Vencida', 1, '2026-01-01', '2026-12-31', 'Ambos', 8, 8, 8);
INSERT INTO ClasseTarifariaLinha (Id, ClasseTarifaria_Id, Linha_Id) VALUES (1, 1, 81), (2, 2, 82), (3, 3, 83);
INSERT INTO ClasseTarifariaItinerario (Id, ClasseTarifaria_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (1, 3, 81, 82);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2027-06-01', '2027-06-30'), (2, '2027-07-01', '2027-07-31'),
  (3, NULL, NULL);
INSERT INTO VigenciaCancel (Id, Vigencia_Id) VALUES (1, 2);
INSERT INTO RegrasPorData (Id, Descricao, Tipo) VALUES (1, 'Junho', 2), (2, 'Julho cancelado', 2), (3, 'Outro tipo', 1);
INSERT INTO RegrasPorDataVigencia (Id, RegrasPorData_Id, Vigencia_Id) VALUES (1, 1, 1), (2, 2, 2), (3, 3, 3);
INSERT INTO Usuarios (IdUser, Login, Perfil, Tipo) VALUES (500, 'perfil', NULL, 'P'), (501, 'ana', 500, 'U'),
  (502, 'bia', 500, 'U'), (503, 'sem perfil', 0, 'U');
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (1, 500, 'SISPDV', 'actConsultarTarifaHorarioRestrito', 0), (2, 502, 'SISPDV', 'actConsultarTarifaHorarioRestrito', 1),
  (3, 501, 'SISPDV', 'actBloquearVisualizarTarifa', 0), (4, 500, 'OUTRO', 'actBloquearVisualizarTarifa', 0);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, CodLin, Sentido, HorInic, Poltrona, TipoBilh,
  SitBilh, Tarifa, Seguro, Pedagio, Balsa, TaxaEmb) VALUES
  (8001, '00001', '00001', '  BPE', ' 1', '0000000001', '2027-05-10', '8100', '1', '08:00', '1', '01', 'N', 100, 1.5, 2.25, 0, 4),
  (8002, '00001', '00001', '  BPE', ' 1', '0000000002', '2027-05-10', '8100', '1', '08:00', '2', '01', 'N', 80, NULL, NULL, NULL, NULL),
  (8003, '00001', '00001', '  BPE', ' 1', '0000000003', '2027-05-10', '8100', '1', '08:00', '3', '13', 'N', 50, 0, 0, 0, 0),
  (8004, '00001', '00001', '  BPE', ' 1', '0000000004', '2027-05-10', '8100', '1', '08:00', '3', '01', 'C', 50, 0, 0, 0, 0),
  (8005, '00001', '00001', '  BPE', ' 1', '0000000005', '2027-05-10', '8100', '1', '08:00', NULL, '01', 'N', 50, 0, 0, 0, 0),
  (8006, '00001', '00001', '  BPE', ' 1', '0000000006', '2027-05-10', '8100', '2', '08:00', '4', '01', 'N', 50, 0, 0, 0, 0);
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (8001, 3, 0.5);
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (1, '00001', 'BPE', '1', '0000000002', 'Cupom', 10), (2, '00001', 'BPE', '1', '0000000002', 'Cartão', 0.75);
)SQL";

// The rows are loaded once for the whole suite and each test gets its own session and module on
// them, so a test that changes a table has to put it back before it ends. The template takes
// kDados by reference, which is why the text has to be a namespace constant and not a local.
class Consultas : public HorariosComDados<kDados> {};

// The result has no day part, which is how the finders take a time of day. Hora(0, 0) would equal
// rtl::TDateTime(0), the value these tests pass for "no time given", so midnight can't be asked
// for this way.
rtl::TDateTime Hora(int h, int m) { return EncodeTime(h, m, 0, 0); }

} // namespace

// A code that isn't found gives 0 from the id look-ups, while the name look-up falls back to the
// code it was given, so its caller has something to show in both cases.
TEST_F(Consultas, StopNamesAndIds)
{
    EXPECT_EQ(horarios.SeccionamentoNome("8001"), "Tietê");
    EXPECT_EQ(horarios.SeccionamentoNome("8004"), "8004"); // an empty name
    EXPECT_EQ(horarios.SeccionamentoNome("9999"), "9999"); // unknown
    EXPECT_EQ(horarios.SeccionamentoId("8003"), 83);
    EXPECT_EQ(horarios.SeccionamentoId("9999"), 0);
    // The vehicle type is found by its CategoriaSAT, not by its id: '04' is on the row with Id 2.
    EXPECT_EQ(horarios.TipoVeiculoId("04"), 2);
    EXPECT_EQ(horarios.TipoVeiculoId(""), 0);
    EXPECT_EQ(horarios.TipoVeiculoId("99"), 0);
    EXPECT_FALSE(horarios.HorarioVendaMultiplasTarifas(81));
    EXPECT_TRUE(horarios.HorarioVendaMultiplasTarifas(82)); // any value but 0
    EXPECT_TRUE(horarios.HorarioVendaMultiplasTarifas(83));  // NULL is not 0 either
    // A schedule that doesn't exist answers false, unlike an existing one whose column is NULL.
    // The two cases must stay apart if the query is rewritten.
    EXPECT_FALSE(horarios.HorarioVendaMultiplasTarifas(999));
}

TEST_F(Consultas, TripsByDeparture)
{
    EXPECT_EQ(horarios.Viagem_Id(EncodeDateTime(2027, 5, 10, 8, 0, 0, 0), "8100"), 801); // two trips: the first
    // The departure has to match to the minute: one minute after 08:00 finds neither 801 nor 802.
    EXPECT_EQ(horarios.Viagem_Id(EncodeDateTime(2027, 5, 10, 8, 1, 0, 0), "8100"), 0);
    EXPECT_EQ(horarios.Viagem_Id(EncodeDateTime(2027, 5, 10, 8, 0, 0, 0), "8200"), 0);

    // Intermediate trips, the time matched to the second.
    EXPECT_EQ(Coluna(horarios.BuscarDadosViagem("8100", "Volta", EncodeDate(2027, 5, 10), EncodeDateTime(1899, 12, 30, 14, 0, 30, 0)), "Descricao"),
              (std::vector<std::string>{"10/05/2027 14:00 Volta 8100"}));
    // Trip 803 leaves at 14:00:30, so 14:00:00 misses it, although its description above shows
    // just 14:00. A time read back from that description would therefore not find the trip again.
    EXPECT_TRUE(Coluna(horarios.BuscarDadosViagem("8100", "Volta", EncodeDate(2027, 5, 10), Hora(14, 0)), "Id").empty());
    // Trips 801 and 802 match the line, direction, day and time here, but their Intermediaria is
    // 0, so they are left out.
    EXPECT_TRUE(Coluna(horarios.BuscarDadosViagem("8100", "Ida", EncodeDate(2027, 5, 10), Hora(8, 0)), "Id").empty());
}

TEST_F(Consultas, ScheduleAndTripFinders)
{
    EXPECT_EQ(Coluna(horarios.LocalizarHorarioDlg("8100", "", "", rtl::TDateTime(0)), "Horario_Id"),
              (std::vector<std::string>{"81", "82"}));
    EXPECT_EQ(Coluna(horarios.LocalizarHorarioDlg("8100", "Volta", "", rtl::TDateTime(0)), "Horario_Id"),
              (std::vector<std::string>{"82"}));
    EXPECT_EQ(Coluna(horarios.LocalizarHorarioDlg("8100", "", "", Hora(8, 0)), "Horario_Id"), (std::vector<std::string>{"81"}));
    // A restriction is one comparison of a view column with a quoted text. Schedule 82 has vehicle
    // type 2, whose category is '04'; schedule 81 has type 1 with '02' and drops out.
    EXPECT_EQ(Coluna(horarios.LocalizarHorarioDlg("8100", "", "View_Horario.TipoVeiculo_CategoriaSAT = '04'", rtl::TDateTime(0)),
                     "Horario_Id"),
              (std::vector<std::string>{"82"}));
    auto dlg = Abrir(horarios.LocalizarHorarioDlg("8100", "Ida", "", rtl::TDateTime(0)));
    // The names are compared as an ordered list, so adding, renaming or moving a column of the
    // packet fails here even when the values are right.
    std::vector<std::string> campos;
    for (int i = 0; i < dlg->FieldCount(); ++i) campos.push_back(dlg->Fields(i).FieldName());
    EXPECT_EQ(campos, (std::vector<std::string>{"Horario_Id", "Linha_Id", "Linha_Codigo", "Linha_Descricao", "Horario_Descricao",
                                                "Horario_HoraSaida", "Horario_Sentido", "TipoVeiculo_Id", "TipoVeiculo_DescEmpresa",
                                                "TipoVeiculo_DescReduzida", "TipoVeiculo_CategoriaSAT", "Horario_Intermediario",
                                                "MapaPoltrona_Id", "MapaPoltrona_Descricao", "MapaPoltrona_Poltronas", "SeccRef_Id",
                                                "SeccRef_Codigo", "SeccRef_Nome"}));
    // The seat count comes from the three MapaPoltronaItem rows of map 1, as MapaPoltrona itself
    // stores no number of seats.
    EXPECT_EQ(dlg->FieldByName("MapaPoltrona_Poltronas").AsInteger(), 3);
    // The reference stop is the schedule's own Seccionamento_Id_Referencia, 81 for this one.
    EXPECT_EQ(dlg->FieldByName("SeccRef_Nome").AsString(), "Tietê");
    // A restriction in any other form is refused, never run.
    EXPECT_EQ(ErrorMessage([&] { horarios.LocalizarHorarioDlg("8100", "", "1=1; DROP TABLE Horario", rtl::TDateTime(0)); })
                  .rfind("Filtro não aceito: ", 0),
              0u);

    const rtl::TDateTime d10 = EncodeDate(2027, 5, 10), d11 = EncodeDate(2027, 5, 11);
    // Both end days are included, and a restriction of blanks counts as none. The list is in id
    // order, not in order of departure: 803 at 14:00:30 stands before 804 at 10:00.
    EXPECT_EQ(Coluna(horarios.LocalizarViagem(d10, d11, "", "", rtl::TDateTime(0), rtl::TDateTime(0), "   "), "Viagem_Id"),
              (std::vector<std::string>{"801", "802", "803", "804", "805"}));
    // The first time includes a trip that leaves exactly then, and the zero second time sets no
    // limit. Two trips of one line at the same moment are both listed, whereas Viagem_Id returns
    // just the first.
    EXPECT_EQ(Coluna(horarios.LocalizarViagem(d10, d10, "8100", "Ida", Hora(8, 0), rtl::TDateTime(0), ""), "Viagem_Id"),
              (std::vector<std::string>{"801", "802"}));
    // With just the second time given, 801 and 802 drop out although they leave at 08:00 within
    // the two days. It is therefore not a plain "until 09:00" on each day, and 805, leaving at
    // exactly 09:00, is what remains.
    EXPECT_EQ(Coluna(horarios.LocalizarViagem(d10, d11, "8100", "", rtl::TDateTime(0), Hora(9, 0), ""), "Viagem_Id"),
              (std::vector<std::string>{"805"}));
    EXPECT_EQ(Coluna(horarios.LocalizarViagem(d10, d11, "", "", rtl::TDateTime(0), rtl::TDateTime(0), "View_Viagem.Viagem_Tipo = 'Extra'"),
                     "Viagem_Descricao"),
              (std::vector<std::string>{"11/05/2027 09:00 Ida 8100"}));
}

// The description is put together from the names of the line's end stops and not read from
// Linha.Descricao, which holds "Tietê x BH" for this line. A return trip swaps the two names.
TEST_F(Consultas, ATripsHeaderNamesTheLineInItsDirection)
{
    auto ida = Abrir(horarios.LocalizarViagemPorId(801));
    ASSERT_EQ(ida->RecordCount(), 1);
    EXPECT_EQ(ida->FieldByName("Linha_Descricao").AsString(), "Tietê x Belo Horizonte");
    // The flag is true even though the line runs from a stop in SP to one in MG, so it doesn't
    // follow the states of the stops. The line's authority is the one with a UF_Id.
    EXPECT_TRUE(ida->FieldByName("Estadual").AsBoolean());
    EXPECT_EQ(ida->FieldByName("TipoVeiculo_Descricao").AsString(), "Executivo");
    EXPECT_EQ(ida->FieldByName("MapaViagem").AsString(), "MV-801");
    auto volta = Abrir(horarios.LocalizarViagemPorId(803));
    EXPECT_EQ(volta->FieldByName("Linha_Descricao").AsString(), "Belo Horizonte x Tietê");
    EXPECT_EQ(volta->FieldByName("Sentido").AsString(), "Volta");
    // Trip 804 exists, but the missing authority removes its row from the result, so a caller sees
    // the same empty packet as for the unknown trip 999.
    EXPECT_EQ(Abrir(horarios.LocalizarViagemPorId(804))->RecordCount(), 0); // line without authority
    EXPECT_EQ(Abrir(horarios.LocalizarViagemPorId(999))->RecordCount(), 0);
}

// A class has to be valid on the issue date, belong to the line and suit the kind of leg (within
// one state, between states or both). If it also has itinerary rows, the leg has to be one of
// them. Class 4 (not confirmed) and class 5 (ended in 2026) may not turn up in any case.
TEST_F(Consultas, TheFareClassOfALeg)
{
    struct Caso {
        const char* nome;
        rtl::TDateTime emissao;
        std::int32_t linha;
        const char *origem, *destino;
        std::int32_t classe; // 0: none
    };
    const rtl::TDateTime em2027 = EncodeDateTime(2027, 3, 1, 23, 59, 0, 0);
    const Caso casos[] = {
        {"state leg of its line", em2027, 81, "8002", "8001", 1},
        {"a state class never on an interstate leg", em2027, 81, "8001", "8003", 0},
        {"interstate leg of its line", em2027, 82, "8002", "8003", 2},
        {"interstate class on another line", em2027, 81, "8002", "8003", 0},
        {"itinerary in its direction", em2027, 83, "8001", "8002", 3},
        {"itinerary the other way round", em2027, 83, "8002", "8001", 3},
        {"not the itinerary", em2027, 83, "8001", "8004", 0},
        {"out of every validity", EncodeDate(2028, 1, 1), 81, "8002", "8001", 0},
    };
    for (const Caso& c : casos) {
        // The pointer starts out holding an object on purpose: when nothing is found the method
        // has to reset it to null, and a leftover object would show up in the check below.
        auto classe = std::make_shared<TClasseTarifaria>();
        const bool achou = horarios.ConsultarClasseTarifaria(c.emissao, c.linha, c.origem, c.destino, classe);
        EXPECT_EQ(achou, c.classe != 0) << c.nome;
        if (c.classe == 0) {
            EXPECT_EQ(classe, nullptr) << c.nome;
            // There is no object to look at in this case, and reading Id() through the null
            // pointer would crash the test.
            continue;
        }
        // ASSERT leaves the whole test at this point, so the next line can't dereference a null
        // pointer; the remaining cases are then not run.
        ASSERT_NE(classe, nullptr) << c.nome;
        EXPECT_EQ(classe->Id(), c.classe) << c.nome;
    }
    // This time the pointer starts out null, so the method has to create the object itself as well
    // as fill it.
    std::shared_ptr<TClasseTarifaria> nova;
    ASSERT_TRUE(horarios.ConsultarClasseTarifaria(em2027, 81, "8001", "8002", nova));
    EXPECT_EQ(nova->Descricao(), "Estadual");
    EXPECT_EQ(nova->PercentualLight(), rtl::Currency(10));
    EXPECT_EQ(nova->PercentualStandard(), rtl::Currency(20));
    // FromRaw takes ten-thousandths, so 301234 is 30.1234. All four decimals of the percentage
    // have to survive the trip from the database.
    EXPECT_EQ(nova->PercentualPremium(), rtl::Currency::FromRaw(301234));

    // With the table out of the way the query itself fails, which shows how the method reports a
    // database error. The name is put back before the result is checked, because the other tests
    // use the same tables.
    ExecRaw("RENAME TABLE ClasseTarifariaLinha TO ClasseTarifariaLinhaFora");
    const std::string erro = ErrorMessage([&] { horarios.ConsultarClasseTarifaria(em2027, 81, "8001", "8002", nova); });
    ExecRaw("RENAME TABLE ClasseTarifariaLinhaFora TO ClasseTarifariaLinha");
    // Just the start of the text is compared, as what follows the prefix depends on the database's
    // own message.
    EXPECT_EQ(erro.rfind("Problemas ao consultar classe tarifária: ", 0), 0u) << erro;
}

TEST_F(Consultas, SaleByTravelDateRules)
{
    // The validity ends on 30 June and the travel time is 22:00 that evening, so the last day
    // counts in full. Comparing the full date and time with the stored day would already refuse it
    // from 00:01 on.
    EXPECT_TRUE(horarios.VendaPorDataViagemVigencia(EncodeDateTime(2027, 6, 30, 22, 0, 0, 0)));
    // 15 July lies inside validity 2, but that validity has a row in VigenciaCancel, and this
    // alone takes it out.
    EXPECT_FALSE(horarios.VendaPorDataViagemVigencia(EncodeDate(2027, 7, 15))); // only a cancelled validity
    EXPECT_FALSE(horarios.VendaPorDataViagemVigencia(EncodeDate(2027, 5, 31)));  // the open rule is of another type
    // Rule 3 points to a validity with neither a first nor a last day. Giving it type 2 makes it
    // count, and then any date fits, even one in 1990.
    ExecRaw("UPDATE RegrasPorData SET Tipo = 2 WHERE Id = 3");
    EXPECT_TRUE(horarios.VendaPorDataViagemVigencia(EncodeDate(1990, 1, 1))); // neither first nor last day
    // The rows are shared by the suite, and with the rule left at type 2 the checks above that
    // expect false would fail if they ran again. The check before it is an EXPECT, so a failure
    // there doesn't skip this line.
    ExecRaw("UPDATE RegrasPorData SET Tipo = 1 WHERE Id = 3");
}

// A user's own rows and those of the profile are looked at together, and a block on the user
// outweighs the profile's grant. The call names no module: the rows that count here are those of
// 'SISPDV'.
TEST_F(Consultas, ActionPermissionsOfAUser)
{
    EXPECT_TRUE(horarios.VerificarPermissaoAcao("actConsultarTarifaHorarioRestrito", 501)); // the profile's grant
    EXPECT_FALSE(horarios.VerificarPermissaoAcao("actConsultarTarifaHorarioRestrito", 502)); // blocked despite it
    EXPECT_TRUE(horarios.VerificarPermissaoAcao("actBloquearVisualizarTarifa", 501));        // the user's own row
    EXPECT_FALSE(horarios.VerificarPermissaoAcao("actBloquearVisualizarTarifa", 502));       // another module's row only
    // User 503 has profile 0 and user 999 doesn't exist. Both end in the same error and not in a
    // plain false, so a caller has to be ready for an exception here.
    EXPECT_EQ(ErrorMessage([&] { horarios.VerificarPermissaoAcao("actBloquearVisualizarTarifa", 503); }),
              "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");
    EXPECT_EQ(ErrorMessage([&] { horarios.VerificarPermissaoAcao("actBloquearVisualizarTarifa", 999); }),
              "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");
}

TEST_F(Consultas, RevenueKmAndDelayOfATrip)
{
    // Tickets carry no trip id. They are matched by line, direction, day and time, so these fields
    // have to be filled in as well as Viagem_Id.
    TZuHorario h;
    h.Linha().Codigo = "8100";
    // The lower-case direction still has to select the tickets stored with Sentido '1'; the return
    // direction is stored as '2'.
    h.SetSentido("ida");
    h.DataSaidaRef = EncodeDate(2027, 5, 10);
    h.HoraSaidaRef = Hora(8, 0);
    h.Viagem_Id = 801;
    // Ticket 1: 100 + 3 + 0.5 + 1.5 + 2.25 + 0 + 4; ticket 2: 80 less 10.75 of discounts; the others
    // are a kind left out, cancelled, without a seat or of the other direction.
    EXPECT_EQ(horarios.ReceitaViagem(h), rtl::Currency::FromRaw(1805000));
    // The km marks are running totals from the first stop, so the length of the route is the last
    // mark, 450, and not the sum of the marks, 550.
    EXPECT_EQ(horarios.ViagemKmTotal(h), rtl::Currency(450));
    h.SetSentido("Volta");
    // Viagem_Id is still 801, an outbound trip, yet the result is the one ticket of direction '2'
    // at 08:00. The revenue follows the direction set in the object and not the trip's id.
    EXPECT_EQ(horarios.ReceitaViagem(h), rtl::Currency(50));

    // Boarding after alighting on the route gives a negative distance; an unknown stop 0.
    EXPECT_DOUBLE_EQ(horarios.VerificaKmPercurso(801, "8001", "8003"), 450);
    // The marks used are those of the trip's own direction: 100 - 450 = -350. The return marks of
    // the same line, 350 and 0, would give +350.
    EXPECT_DOUBLE_EQ(horarios.VerificaKmPercurso(801, "8003", "8002"), -350);
    // An unknown stop and a leg of no length both come out as 0, so the result can't tell them
    // apart.
    EXPECT_DOUBLE_EQ(horarios.VerificaKmPercurso(801, "8001", "9999"), 0);

    // Trip 801: the furthest passage recorded is at 8002 (the one at 8003 is still the zero date),
    // 09:47 against 09:30 scheduled; trip 805 (extra): 10:35 against 09:00 + 95 + 5 minutes.
    auto atraso = Abrir(horarios.ConsultarTempoAtrasoETelemetria(801, 0, "", rtl::TDateTime(0)));
    ASSERT_EQ(atraso->RecordCount(), 1);
    EXPECT_EQ(atraso->FieldByName("Codigo").AsString(), "8002");
    // 08:00 plus 90 minutes is 09:30, and 09:47 is 17 minutes later. The 10-minute stop that
    // ViagemItem holds for 8002 is not added for this trip; with it the delay would be 7.
    EXPECT_EQ(atraso->FieldByName("TempoAtraso").AsInteger(), 17);
    // The answer follows Importado on the passage that was picked: 1 for this one, 0 for the
    // passage of trip 805 below.
    EXPECT_EQ(atraso->FieldByName("TemTelemetria").AsString(), "Sim");
    // The schedule, stop code and date passed along don't lead away from trip 805: the result is
    // still measured from its own departure on 2027-05-11 at 09:00.
    auto extra = Abrir(horarios.ConsultarTempoAtrasoETelemetria(805, 81, "8001", EncodeDate(2000, 1, 1)));
    ASSERT_EQ(extra->RecordCount(), 1);
    EXPECT_EQ(extra->FieldByName("Nome").AsString(), "Campinas");
    // The extra trip's stop time does count: 09:00 + 95 + 5 minutes is 10:40, and the passage at
    // 10:35 is 5 minutes early. An early passage is given as a negative number and not cut to 0.
    EXPECT_EQ(extra->FieldByName("TempoAtraso").AsInteger(), -5);
    EXPECT_EQ(extra->FieldByName("TemTelemetria").AsString(), "Não");
    // Trip 802 exists but has no passages recorded, which gives an empty packet and not a row with
    // a delay of 0.
    EXPECT_EQ(Abrir(horarios.ConsultarTempoAtrasoETelemetria(802, 0, "", rtl::TDateTime(0)))->RecordCount(), 0);
}
