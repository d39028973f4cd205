/*
 * Builds one SQL script that empties the schedule tables and refills them with a fixed network, so
 * a test that runs it starts from the same rows. Two helper functions produce the schedule and
 * trip inserts through a Cenario builder, and the kRede string splices their text between
 * hand-written statements. The position of each splice matters, because INSERT ... SELECT
 * statements derive the stop times of schedules from the line's route, and those of trips from
 * their schedule. States, stoppages, frequencies and restrictions then refer to the same ids by
 * number, so an id changed in a helper must also be changed in kRede.
 */
#pragma once
// The small network the schedule search and the trip check run on. Travel day 2027-03-01, a Monday.
//   Stops 0002 Tietê, 0003 Campinas, 0041 Mogi Mirim, 0005 Belo Horizonte (line 1001, km 0, 95, 160,
//   585; minutes 0, 90, 150, 540), 0006 Curitiba (line 2001 from 0005, 400 km, 360 min); line 3001 is
//   a charter from 0002 to 0005.
//   Line 1001 outbound schedules: 1 08:00 (double deck, category 06, seat map 1 with seats 1-3 on
//   floor 1, 4 on floor 2, 5 on floor 3), 2 10:00 (no trip), 3 12:00 (trip 13 blocked for the
//   Internet, mixed seat map 2 of categories 02 and 04), 4 14:00 blocked for the agencies and paralysed (trip 14,
//   extra trip 15 leaving at 14:30), 5 16:00 cancelled, 6 18:00 paralysed (trip 16), 7 20:00 weekends and holidays
//   (plus Wednesday 2027-03-03), 9 09:00 return. Schedule 1 has trips 111 blocked, 112 cancelled, 113
//   concluded on the three following days. Weekday patterns exclude holidays; 2027-03-05 is one.
//   Line 2001: schedule 21 18:00 (trip 21), 22 19:00 (trip 22). Connections 0002 x 0006: 1 (trips 11
//   and 21), 2 (trips 11 and 22; trip 22 is closed to connections).
//   Restrictions: trip 11 advice for direct agency sales, trip 21 refuses direct sales.
//   Cash-back of line 1001: rule 1 at agency 0002 ("AGÊNCIA"), rule 2 at 0003 issued for the Internet.
#include "tests/support/Cenario.h"

#include <string>

namespace korvane::test {

// The schedules: all "Normal", the executive vehicle (2) without a seat map of their own and no
// simultaneous use unless said.
inline std::string HorariosDaRede()
{
    Cenario c;
    // Returns the shared builder while it still points at the row just opened, so a chained Com
    // lands on that schedule. The overrides below repeat columns already set here, and therefore
    // rely on the later Com winning: schedule 1 first gets vehicle 2, then 1.
    const auto horario = [&c](int linha, int id, const char* hora, const char* sentido = "Ida") -> Cenario& {
        return c.HorarioDaLinha(linha, id, hora, sentido).Com("Tipo", "Normal").Com("TipoVeiculo_Id", 2)
            .Nulo("MapaPoltrona_Id").Com("AproveitamentoSimultaneo", 0);
    };
    // Its state history in kRede has two rows, blocked from 2027-01-01 and active from 2027-02-01.
    // The schedule is open on the travel day only if the latest state up to that day is the one
    // that counts.
    horario(1, 1, "08:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1).Com("AproveitamentoSimultaneo", 1);
    // The cancellation of this schedule is dated 2027-04-01, after the travel day, so it must not
    // apply yet. Having no trip, it carries its special seats on the schedule itself
    // (HorarioPoltronaEspecial).
    horario(1, 2, "10:00");
    // The vehicle stays 2; the two categories come from MapaPoltronaTipoVeiculo, where vehicle 2
    // starts at seat 1 and vehicle 4 at seat 3. Those rows are inserted with vehicle 4 first, so
    // insertion order differs from seat order.
    horario(1, 3, "12:00").Com("MapaPoltrona_Id", 2);
    horario(1, 4, "14:00");
    horario(1, 5, "16:00");
    // The stoppage runs from 2027-02-25 to 2027-03-01, which makes the travel day its last day and
    // tests that the end date is inclusive.
    horario(1, 6, "18:00");
    // Also linked to the every-day frequency 3, but that one hangs on validity 2, which has a
    // VigenciaCancel row. If cancelled validities were counted, this schedule would run on the
    // Monday too.
    horario(1, 7, "20:00");
    // The direction selects the "Volta" rows of LinhaKmTempo, whose minutes count from Belo
    // Horizonte: Campinas at 450 gives 16:30, Tietê at 540 gives 18:00.
    horario(1, 9, "09:00", "Volta");
    horario(2, 21, "18:00");
    horario(2, 22, "19:00");
    horario(3, 31, "08:00");
    // Each id above also has a row in HorarioFrequencia; a schedule added here needs one as well
    // to have a weekday pattern.
    return c.Sql();
}

// The trips: "Normal" on their schedule's vehicle and seat map unless said.
inline std::string ViagensDaRede()
{
    Cenario c;
    // A mapa of 0 stands for no seat map and is written as NULL, so the default suits the
    // executive trips. Vehicle and map are not read from the schedule: they must be passed to
    // match it, as 1, 1 does for schedule 1.
    const auto viagem = [&c](int horario, int id, const char* data, const char* hora, int tipoVeiculo = 2,
                             int mapa = 0) -> Cenario& {
        c.ViagemDoHorario(horario, id, data, hora).Com("Tipo", "Normal").Com("TipoVeiculo_Id", tipoVeiculo);
        return mapa ? c.Com("MapaPoltrona_Id", mapa) : c.Nulo("MapaPoltrona_Id");
    };
    // First leg of both connections. It reaches Belo Horizonte 540 minutes after 08:00, at 17:00,
    // leaving 60 minutes before trip 21 and 120 before trip 22; a later departure or longer route
    // time eats into that.
    viagem(1, 11, "2027-03-01", "08:00", 1, 1);
    viagem(3, 13, "2027-03-01", "12:00", 2, 2);
    // Has no state row of its own: its block and its one-day stoppage both sit on schedule 4, so
    // they reach trip 15 by the same route.
    viagem(4, 14, "2027-03-01", "14:00");
    // Stop times are copied from the schedule as minutes after departure, so this trip passes
    // Campinas at 16:00, against 15:30 for trip 14.
    viagem(4, 15, "2027-03-01", "14:30").Com("Tipo", "Extra");
    viagem(6, 16, "2027-03-01", "18:00");
    // These three differ from trip 11 only in date and in their ViagemSituacao row, which isolates
    // the effect of each trip state.
    viagem(1, 111, "2027-03-02", "08:00", 1, 1);
    viagem(1, 112, "2027-03-03", "08:00", 1, 1);
    viagem(1, 113, "2027-03-04", "08:00", 1, 1);
    viagem(21, 21, "2027-03-01", "18:00");
    viagem(22, 22, "2027-03-01", "19:00");
    viagem(31, 31, "2027-03-01", "08:00");
    // A trip gets its stops by joining HorarioItem on its schedule, so one that names an unknown
    // schedule would end up with no ViagemItem rows.
    return c.Sql();
}

inline const std::string kRede = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM PoderConcedente; DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota;
DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo; DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem;
DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM Horario; DELETE FROM HorarioItem; DELETE FROM HorarioItemDetalhe;
DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM HorarioSituacao; DELETE FROM ViagemSituacao;
DELETE FROM HorarioParalisacao; DELETE FROM Frequencia; DELETE FROM FrequenciaVigencia; DELETE FROM HorarioFrequencia;
DELETE FROM HorarioData; DELETE FROM Feriado; DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM HorarioVia;
DELETE FROM LinhaVia; DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho; DELETE FROM ViagemRestricaoVenda;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM HorarioPoltronaEspecialNumero; DELETE FROM Cashback; DELETE FROM LinhaRecurso;
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (9, 'Paraná', 'PR');
)SQL" + Cenario()
      .Agencia(2, "0002", "Tietê").Agencia(3, "0003", "Campinas").Agencia(41, "0041", "Mogi Mirim")
      .Agencia(42, "0042", "Pouso Alegre").Agencia(43, "0043", "Três Corações").Agencia(44, "0044", "Lavras")
      .Agencia(45, "0045", "Oliveira").Agencia(5, "0005", "Belo Horizonte").Agencia(6, "0006", "Curitiba")
      .Empresa(1, "Viação Korvane", "00001")
      .Sql() + R"SQL(
INSERT INTO PoderConcedente (Id, Descricao, UF_Id) VALUES (1, 'ARTESP', 1);
)SQL" + Cenario()
      .Linha(1, "1001", 1).Com("Descricao", "São Paulo x Belo Horizonte").Com("Tipo", "Rodoviário").Com("PoderConcedente_Id", 1)
      .Linha(2, "2001", 1).Com("Descricao", "Belo Horizonte x Curitiba").Com("Tipo", "Rodoviário").Nulo("PoderConcedente_Id")
      .Linha(3, "3001", 1).Com("Descricao", "Fretamento São Paulo x Belo Horizonte").Com("Tipo", "Fretamento")
          .Nulo("PoderConcedente_Id")
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1), (2, 2), (3, 3);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 3), (3, 41), (4, 5), (5, 5), (6, 6);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (1, 1, 1, 'Ida', 0, 0), (2, 1, 2, 'Ida', 95, 90), (3, 1, 3, 'Ida', 160, 150), (4, 1, 4, 'Ida', 585, 540),
  (11, 1, 1, 'Volta', 585, 540), (12, 1, 2, 'Volta', 490, 450), (13, 1, 3, 'Volta', 425, 390), (14, 1, 4, 'Volta', 0, 0),
  (21, 2, 5, 'Ida', 0, 0), (22, 2, 6, 'Ida', 400, 360), (31, 3, 1, 'Ida', 0, 0), (34, 3, 4, 'Ida', 585, 500);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT) VALUES
  (1, 'Double Deck', 'DD', '06'), (2, 'Executivo', 'EXE', '02'), (4, 'Leito', 'LEI', '04');
INSERT INTO MapaPoltrona (Id, Descricao, TipoVeiculoMisto) VALUES (1, 'Double deck', 0), (2, 'Misto', 1);
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES
  (1, 4, 1, 1, 2), (1, 2, 1, 2, 1), (1, 1, 1, 1, 1), (1, 3, 1, 3, 1), (1, 5, 1, 1, 3), (2, 1, 1, 1, 1), (2, 3, 1, 2, 1);
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (1, 1, 1), (2, 4, 3), (2, 2, 1);
)SQL" + HorariosDaRede() + R"SQL(
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT h.Id * 10 + k.ComplementoRota_Id, h.Id, k.ComplementoRota_Id, k.TempoPercurso
    FROM Horario h JOIN ItinerarioLinhaRota r ON r.Linha_Id = h.Linha_Id
    JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = h.Sentido;
)SQL" + ViagensDaRede() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)
  SELECT v.Id * 10 + i.ComplementoRota_Id, v.Id, i.ComplementoRota_Id, i.TempoTotal
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id;
INSERT INTO HorarioSituacao (Id, Horario_Id, DataSituacao, Situacao, TipoBloqueio) VALUES
  (1, 1, '2027-01-01', 'Bloqueado', 'Ambos'), (2, 1, '2027-02-01', 'Ativo', NULL),
  (3, 4, '2027-01-01', 'Bloqueado', 'Agência'), (4, 5, '2027-01-01', 'Cancelado', NULL),
  (5, 2, '2027-04-01', 'Cancelado', NULL);
INSERT INTO ViagemSituacao (Id, Viagem_Id, DataSituacao, Situacao, TipoBloqueio) VALUES
  (1, 13, '2027-02-01', 'Bloqueada', 'Internet'), (2, 111, '2027-02-01', 'Bloqueada', 'Ambos'),
  (3, 112, '2027-02-01', 'Cancelada', NULL), (4, 113, '2027-02-01', 'Concluída', NULL);
INSERT INTO HorarioParalisacao (Id, Horario_Id, DataInicial, DataFinal) VALUES (1, 6, '2027-02-25', '2027-03-01'),
  (2, 4, '2027-03-01', '2027-03-01');
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2027-01-01', NULL), (2, '2027-01-01', NULL);
INSERT INTO VigenciaCancel (Id, Vigencia_Id) VALUES (1, 2);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (1, 'Dias úteis', 1, 1, 1, 1, 1, 0, 0, 'Excluir'), (2, 'Fim de semana', 0, 0, 0, 0, 0, 1, 1, 'Incluir'),
  (3, 'Todos os dias', 1, 1, 1, 1, 1, 1, 1, 'Normal');
INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (1, 1), (2, 1), (3, 2);
INSERT INTO HorarioFrequencia (Horario_Id, Frequencia_Id) VALUES (1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1),
  (7, 2), (7, 3), (9, 1), (21, 1), (22, 1), (31, 1);
INSERT INTO HorarioData (Horario_Id, Data) VALUES (7, '2027-03-03');
INSERT INTO Feriado (Id, Descricao, Tipo, Dia, Mes, DataMovel, UF_Id) VALUES
  (1, 'Feriado nacional', 'Fixo', 5, 3, NULL, NULL), (2, 'Feriado do Paraná', 'Móvel', NULL, NULL, '2027-03-04', 9);
INSERT INTO HorarioVia (Horario_Id, Seccionamento_Id) VALUES (1, 3), (1, 41), (1, 42), (1, 43), (1, 44), (1, 45);
INSERT INTO LinhaVia (Linha_Id, Seccionamento_Id) VALUES (1, 41);
INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (1, 'Tietê x Curitiba via BH', 2, 6, '2027-03-01'), (2, 'Tietê x Curitiba via BH, noite', 2, 6, '2027-03-01');
INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final) VALUES (1, 1, 1, 11, 2, 5), (1, 2, 21, 21, 5, 6), (2, 1, 1, 11, 2, 5), (2, 2, 22, 22, 5, 6);
INSERT INTO ViagemRestricaoVenda (Id, Viagem_Id, TipoVenda, TipoTrecho, BloquearAproveitamento, Mensagem) VALUES
  (1, 11, 'Agência', 'Direto', 0, 'Atenção: venda com restrição.'),
  (2, 21, 'Ambos', 'Direto', 1, 'Venda bloqueada neste trecho.'),
  (3, 22, 'Ambos', 'Conexão', 1, 'Trecho fechado para conexão.');
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES
  (1, 11, 'Idoso', 2), (2, 11, 'Jovem', 1), (3, 11, 'Ação promocional', 1), (4, 11, 'Ação promocional', 2),
  (5, 11, 'Espaço mulher', 1);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona) VALUES
  (1, 4), (1, 3), (2, 5), (3, 1), (4, 2), (5, 4);
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade) VALUES (1, 2, 'IDOSO', 2), (2, 2, 'Cadeirante', 1);
INSERT INTO HorarioPoltronaEspecialNumero (HorarioPoltronaEspecial_Id, Poltrona) VALUES (1, 8), (1, 7), (2, 9);
INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, Precedencia, VendaEmAberto, Linha_Id, Seccionamento_Id) VALUES
  (1, 'Cashback da agência', 'AGÊNCIA', 'Percentual', 5, 1, 1, 1, 2),
  (2, 'Cashback da internet', 'Internet', 'Valor', 3, 1, 0, 1, 3);
INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino) VALUES (1, 1, 2, 5);
)SQL";

} // namespace korvane::test
