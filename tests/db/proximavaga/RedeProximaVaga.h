#pragma once
// A small network for the next-vacancy searches, on fixed dates from D = 2035-05-01 (far enough ahead
// that every reservation is still in force). Stops 7401 Aurora, 7402 Brisa, 7403 Cedro; company 07400;
// seat map 74001 (six seats). The quota rows are "Idoso", "Deficiente" and "Jovem" of
// ViagemPoltronaEspecial; passes are tickets of MyOrb.MSGPA50 (type, fare, leg).
//
// Line P741 has two itineraries 7401 -> 7403 and one 7401 -> 7402.
//   Schedule 74001, outbound 08:00, stops 7401 (+0 min), 7402 (+60), 7403 (+120):
//     74017 D-1   senior 1
//     74011 D     senior 2
//     74012 D+1   senior 1; a free senior pass on 7402-7403, a paid senior pass, a free "22"
//     74019 D+1   senior 1, cancelled (08:30)
//     74013 D+2   senior 1 with two free senior passes (one a reservation): -1; youth 2, one paid youth pass
//     74018 D+2   senior 1, an extra trip (not "Normal", 10:00)
//     74014 D+3   senior 2, a free and a paid senior pass; disabled 1, a free "22" and a paid "06";
//                 youth 1, a paid youth pass
//     74010 D+60  senior 1
//     74016 D+61  senior 1
//   Schedule 74002, return 14:00, stops 7403 (+0), 7402 (+60), 7401 (+120):
//     74021 D+5   senior 1
// Line P743 (itinerary 7402 -> 7403), schedule 74005: trip 74051 on D+4 names the missing map 74999.
// Line P744 (no itinerary), schedule 74003, outbound 20:00: trip 74031 on D+1 (senior 1) no longer
// calls at 7402 (its stop there inactive), trip 74032 on D+2 (senior 1).
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace proximavaga_teste {

// The schedules and their trips, every one on vehicle type 74001 and seat map 74001 but trip 74051 (the
// missing map 74999); every trip "Normal" but 74018.
inline std::string Horarios()
{
    korvane::test::Cenario c;
    const auto horario = [&c](int linha, int id, const char* hora, const char* sentido) {
        c.HorarioDaLinha(linha, id, hora, sentido).Com("TipoVeiculo_Id", 74001).Com("MapaPoltrona_Id", 74001);
    };
    const auto viagem = [&c](int horarioId, int id, const char* data, const char* hora, const char* tipo = "Normal",
                             int mapa = 74001) {
        c.ViagemDoHorario(horarioId, id, data, hora).Com("Tipo", tipo).Com("TipoVeiculo_Id", 74001).Com("MapaPoltrona_Id", mapa);
    };
    horario(74001, 74001, "08:00", "Ida");
    horario(74001, 74002, "14:00", "Volta");
    horario(74004, 74003, "20:00", "Ida");
    horario(74003, 74005, "09:00", "Ida");
    viagem(74001, 74017, "2035-04-30", "08:00");
    viagem(74001, 74011, "2035-05-01", "08:00");
    viagem(74001, 74012, "2035-05-02", "08:00");
    viagem(74001, 74019, "2035-05-02", "08:30");
    viagem(74001, 74013, "2035-05-03", "08:00");
    viagem(74001, 74018, "2035-05-03", "10:00", "Extra");
    viagem(74001, 74014, "2035-05-04", "08:00");
    viagem(74001, 74010, "2035-06-30", "08:00");
    viagem(74001, 74016, "2035-07-01", "08:00");
    viagem(74002, 74021, "2035-05-06", "14:00");
    viagem(74005, 74051, "2035-05-05", "09:00", "Normal", 74999);
    viagem(74003, 74031, "2035-05-02", "20:00");
    viagem(74003, 74032, "2035-05-03", "20:00");
    return c.Sql();
}

inline const std::string kRede = R"SQL(
DELETE FROM Seccionamento WHERE Id BETWEEN 74000 AND 74999 OR Codigo IN ('7401', '7402', '7403');
DELETE FROM Pessoa WHERE Id BETWEEN 74000 AND 74999; DELETE FROM PessoaEmpresa WHERE Id BETWEEN 74000 AND 74999;
DELETE FROM Linha WHERE Id BETWEEN 74000 AND 74999 OR Codigo IN ('P741', 'P743', 'P744');
DELETE FROM ItinerarioLinha WHERE Id BETWEEN 74000 AND 74999 OR Linha_Id BETWEEN 74000 AND 74999;
DELETE FROM ComplementoRota WHERE Id BETWEEN 74000 AND 74999; DELETE FROM TipoVeiculo WHERE Id BETWEEN 74000 AND 74999;
DELETE FROM MapaPoltrona WHERE Id BETWEEN 74000 AND 74999; DELETE FROM MapaPoltronaItem WHERE MapaPoltrona_Id BETWEEN 74000 AND 74999;
DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id BETWEEN 74000 AND 74999;
DELETE FROM Horario WHERE Id BETWEEN 74000 AND 74999; DELETE FROM Viagem WHERE Id BETWEEN 74000 AND 74999;
DELETE FROM ViagemItem WHERE Viagem_Id BETWEEN 74000 AND 74999; DELETE FROM ViagemSituacao WHERE Viagem_Id BETWEEN 74000 AND 74999;
DELETE FROM ViagemPoltronaEspecial WHERE Viagem_Id BETWEEN 74000 AND 74999;
DELETE FROM MyOrb.MSGPA50 WHERE CodLin IN ('P741', 'P743', 'P744');
)SQL" + korvane::test::Cenario()
      .Empresa(74001, "Viação Próxima", "07400")
      .Agencia(74001, "7401", "Aurora").Agencia(74002, "7402", "Brisa").Agencia(74003, "7403", "Cedro")
      .Linha(74001, "P741", 74001).Linha(74003, "P743", 74001).Linha(74004, "P744", 74001)
      .Sql() + R"SQL(
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (74001, 74001), (74002, 74002), (74003, 74003);
INSERT INTO ItinerarioLinha (Id, Linha_Id, SeccionamentoInicial_Id, SeccionamentoFinal_Id, Position) VALUES
  (74001, 74001, 74001, 74003, 1), (74002, 74001, 74001, 74003, 2), (74003, 74001, 74001, 74002, 3),
  (74004, 74003, 74002, 74003, 1);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (74001, 'Convencional', '01');
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (74001, 'Seis');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 74001, seq, (seq - 1) DIV 2 + 1, (seq - 1) MOD 2 + 1, 1 FROM seq_1_to_6;
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (74001, 74001, 1);
)SQL" + Horarios() + R"SQL(
INSERT INTO ViagemItem (Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT v.Id, c.Id, (c.Id - 74001) * 60, 1 FROM Viagem v JOIN ComplementoRota c ON c.Id BETWEEN 74001 AND 74003
   WHERE v.Horario_Id IN (74001, 74003, 74005) AND v.Id BETWEEN 74000 AND 74999;
INSERT INTO ViagemItem (Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 74021, c.Id, (74003 - c.Id) * 60, 1 FROM ComplementoRota c WHERE c.Id BETWEEN 74001 AND 74003;
UPDATE ViagemItem SET Ativa = 0 WHERE Viagem_Id = 74031 AND ComplementoRota_Id = 74002;
INSERT INTO ViagemSituacao (Viagem_Id, DataSituacao, Situacao) VALUES (74019, '2035-01-01', 'Cancelada');
INSERT INTO ViagemPoltronaEspecial (Viagem_Id, Tipo, Quantidade) VALUES
  (74017, 'Idoso', 1), (74011, 'Idoso', 2), (74012, 'Idoso', 1), (74019, 'Idoso', 1), (74013, 'Idoso', 1),
  (74013, 'Jovem', 2), (74018, 'Idoso', 1), (74014, 'Idoso', 2), (74014, 'Deficiente', 1), (74014, 'Jovem', 1),
  (74010, 'Idoso', 1), (74016, 'Idoso', 1), (74021, 'Idoso', 1), (74051, 'Idoso', 1), (74031, 'Idoso', 1),
  (74032, 'Idoso', 1);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Poltrona, CodEmb, Desemb, CodAgExt, TipoBilh, Tipo, Tarifa, NomePass, NumDoc, OrgExp, SitBilh)
SELECT t.Id, '07400', '07400', t.Modelo, '    1', LPAD(t.Id, 10, '0'), t.Saida, t.Saida, 'P741', '1', '08:00', '08:00',
       t.Poltrona, t.Emb, t.Des, '7401', t.TipoBilh, '1', t.Tarifa, CONCAT('PASSAGEIRO ', t.Id), '123', 'SSP', 'N'
  FROM (SELECT 74121 AS Id, '2035-05-02' AS Saida, '1' AS Poltrona, '7402' AS Emb, '7403' AS Des, '11' AS TipoBilh,
               0 AS Tarifa, '       BPE' AS Modelo
        UNION ALL SELECT 74122, '2035-05-02', '2', '7401', '7403', '11', 50, '       BPE'
        UNION ALL SELECT 74123, '2035-05-02', '3', '7401', '7403', '22', 0, '       BPE'
        UNION ALL SELECT 74131, '2035-05-03', '1', '7401', '7403', '11', 0, '       BPE'
        UNION ALL SELECT 74132, '2035-05-03', '2', '7401', '7402', '11', 0, '   RESERVA'
        UNION ALL SELECT 74133, '2035-05-03', '3', '7401', '7403', '10', 30, '       BPE'
        UNION ALL SELECT 74141, '2035-05-04', '1', '7401', '7403', '11', 0, '       BPE'
        UNION ALL SELECT 74142, '2035-05-04', '2', '7401', '7403', '11', 0.01, '       BPE'
        UNION ALL SELECT 74143, '2035-05-04', '3', '7401', '7403', '22', 0, '       BPE'
        UNION ALL SELECT 74144, '2035-05-04', '4', '7401', '7403', '06', 10, '       BPE'
        UNION ALL SELECT 74145, '2035-05-04', '5', '7401', '7403', '10', 30, '       BPE') t;
)SQL";

inline void CarregarRede() { korvane::test::ExecRaw(kRede); }

} // namespace proximavaga_teste
