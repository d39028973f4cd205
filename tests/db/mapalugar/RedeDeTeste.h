#pragma once
// A small line network for the seat-map and seat-lock tests: line T01 of company 00001 through five
// stops 9001..9005 (km 0, 10, 20, 30, 40), agencies 9101 (the requesting one), 9102 (another) and
// 9103 (a digital agency), and tomorrow's 08:00 trip (Viagem 1) with a 20-seat bus that changes at
// 9003 for a bus whose map lacks seat 20.
//
// Tickets of trip 1, by seat (agency 9102 unless said):
//   1 sold 9001-9003; 2 sold 9001-9099 (alights off the route); 3 reservation of 9101 9002-9004;
//   4 reservation of the digital 9103 9002-9004; 5 reservation 9002-9004; 6 youth pass; 7 senior pass
//   of a promotional action; 8 disabled pass (22); 9 reservation tied to an ALP voucher; 11 sold
//   (an "Idoso" special seat); 13 sold 9001-9002 (a women's-space seat); 14 sold (a quota seat);
//   18 sold (ticket 1018, the one being rebooked in some tests); 20 sold 9001-9002.
//   Not read: an expired reservation and a cancelled ticket on 19, a ticket of the other direction
//   on 12, tickets with seats "00" and "" .
// Seat 10 is a driver bed on 9001-9002; special seats: "Deficiente" quantity 0 (the first quota
// row), "Idoso" 11, "Jovem" 12, "Espaço mulher" 13; quotas of schedule 1: 9102 "Reserva" 14, 15 and
// 16, 9101 "Reserva" 16, 9101 "Bloqueio" 17.
// Trips 2..5 of schedule 1 fail to load: 2 has no map of its own and a bus, 3 names a missing map,
// 4 a map without seats, 5 a map without vehicle types. Schedule 2 (10:00, one fare) has no trip.
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace mapalugar_teste {

inline const char* const kLimpar = R"SQL(
DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM Seccionamento; DELETE FROM Parametro;
DELETE FROM ParametroSeccionamento; DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo;
DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM Veiculo;
DELETE FROM Horario; DELETE FROM HorarioItem; DELETE FROM HorarioItemDetalhe; DELETE FROM Viagem;
DELETE FROM ViagemItem; DELETE FROM ViagemVeiculo; DELETE FROM ViagemVeiculoCancel; DELETE FROM HorarioCota;
DELETE FROM HorarioCotaItem; DELETE FROM HorarioCotaVigencia; DELETE FROM ViagemCamaMotorista;
DELETE FROM ViagemCamaMotoristaTrecho; DELETE FROM HorarioCamaMotorista; DELETE FROM HorarioCamaMotoristaTrecho;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM HorarioPoltronaEspecialNumero; DELETE FROM VendaBilhete; DELETE FROM VendaBilheteSeccionamento;
DELETE FROM TipoBilhete; DELETE FROM ALPPassagemReserva; DELETE FROM CarroTransito; DELETE FROM MyOrb.MSGPA50;
DELETE FROM MyOrb.MSGPA90
)SQL";

inline const std::string kRede = korvane::test::Cenario()
      .Empresa(1, "Viação Teste", "00001")
      .Agencia(901, "9001", "Alfa").Agencia(902, "9002", "Beta").Agencia(903, "9003", "Gama").Agencia(904, "9004", "Delta")
      .Agencia(905, "9005", "Épsilon").Agencia(911, "9101", "Agência Própria").Agencia(912, "9102", "Agência Outra")
      .Agencia(913, "9103", "Agência Digital")
      .Sql() + R"SQL(
INSERT INTO Parametro (Id, Nome, Valor) VALUES (1, 'AgenciaDigital', 'S'), (2, 'TempoMarcacaoPoltrona', '15');
INSERT INTO ParametroSeccionamento (Id, Parametro_Id, Seccionamento_Id) VALUES (1, 1, 913);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2020-01-01', NULL), (2, '2020-01-01', NULL);
INSERT INTO VigenciaCancel (Id, Vigencia_Id) VALUES (1, 2);
)SQL" + korvane::test::Cenario().Linha(1, "T01", 1).Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 901), (2, 902), (3, 903), (4, 904), (5, 905);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 10), (1, 3, 'Ida', 20), (1, 4, 'Ida', 30), (1, 5, 'Ida', 40),
  (1, 1, 'Volta', 40), (1, 2, 'Volta', 30), (1, 3, 'Volta', 20), (1, 4, 'Volta', 10), (1, 5, 'Volta', 0);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Executivo', '02'), (2, 'Leito', '04');
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (1, 'Vinte'), (2, 'Dezenove'), (3, 'Vazio'), (4, 'Sem tipo');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 1, seq, (seq - 1) DIV 4 + 1, (seq - 1) MOD 4 + 1, 1 FROM seq_1_to_20;
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 2, seq, (seq - 1) DIV 4 + 1, (seq - 1) MOD 4 + 1, 1 FROM seq_1_to_19;
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES (4, 1, 1, 1, 1);
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (1, 1, 1), (2, 1, 1), (3, 1, 1);
INSERT INTO Veiculo (Id, Codigo, Placa, AnoChassi, MapaPoltrona_Id) VALUES (1, 'B1', 'AAA1111', '2020', NULL),
  (2, 'B2', 'BBB2222', '2021', 2), (3, 'B3', 'CCC3333', '2022', NULL);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "08:00", "Ida").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1).Com("VendaMultiplasTarifas", 1)
      .HorarioDaLinha(1, 2, "10:00", "Ida").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1).Com("VendaMultiplasTarifas", 0)
      .Sql() + R"SQL(
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id)
  SELECT h.seq * 10 + c.seq, h.seq, c.seq FROM seq_1_to_2 h JOIN seq_1_to_5 c;
INSERT INTO HorarioItemDetalhe (HorarioItem_Id, Vigencia_Id) SELECT Id, 1 FROM HorarioItem;
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id) VALUES (26, 2, 3);
INSERT INTO HorarioItemDetalhe (HorarioItem_Id, Vigencia_Id) VALUES (26, 2);
)SQL" + korvane::test::Cenario()
      .ViagemDoHorario(1, 1, korvane::test::DiasDeHoje{1}, "08:00").Com("TipoVeiculo_Id", 2).Com("MapaPoltrona_Id", 1)
      .ViagemDoHorario(1, 2, korvane::test::DiasDeHoje{2}, "08:00").Com("TipoVeiculo_Id", 1).Nulo("MapaPoltrona_Id")
      .ViagemDoHorario(1, 3, korvane::test::DiasDeHoje{3}, "08:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 99)
      .ViagemDoHorario(1, 4, korvane::test::DiasDeHoje{4}, "08:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 3)
      .ViagemDoHorario(1, 5, korvane::test::DiasDeHoje{5}, "08:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 4)
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)
  SELECT v.seq * 10 + c.seq, v.seq, c.seq, c.seq * 30 FROM seq_1_to_2 v JOIN seq_1_to_5 c;
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (1, 11, 1), (2, 13, 2), (3, 12, 3), (4, 21, 1);
INSERT INTO ViagemVeiculoCancel (ViagemVeiculo_Id) VALUES (3);
INSERT INTO HorarioCota (Id, Horario_Id, Seccionamento_Id_Agencia, Tipo) VALUES
  (1, 1, 912, 'Reserva'), (2, 1, 911, 'Reserva'), (3, 1, 911, 'Bloqueio');
INSERT INTO HorarioCotaItem (HorarioCota_Id, Poltrona) VALUES (1, 14), (1, 15), (1, 16), (2, 16), (3, 17);
INSERT INTO HorarioCotaVigencia (HorarioCota_Id, Vigencia_Id) VALUES (1, 1), (2, 1), (3, 1);
INSERT INTO ViagemCamaMotorista (Id, Viagem_Id, Poltrona) VALUES (1, 1, 10);
INSERT INTO ViagemCamaMotoristaTrecho (ViagemCamaMotorista_Id, Embarque_Id, Desembarque_Id) VALUES (1, 901, 902);
INSERT INTO HorarioCamaMotorista (Id, Horario_Id, Poltrona) VALUES (1, 2, 19);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES
  (1, 1, 'Deficiente', 0), (2, 1, 'Idoso', 1), (3, 1, 'Jovem', 1), (4, 1, 'Espaço mulher', 1);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona, Plataforma) VALUES
  (2, 11, 'Agência'), (3, 12, 'Ambos'), (4, 13, 'Ambos'), (3, 1, 'Internet');
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade) VALUES (1, 2, 'Jovem', 1);
INSERT INTO HorarioPoltronaEspecialNumero (HorarioPoltronaEspecial_Id, Poltrona) VALUES (1, 2);
)SQL";

// Tickets of trip 1: (Id, seat, boarding, alighting, agency, ticket type, extra type, model, travel-date offset).
inline const char* const kPassagens = R"SQL(
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Poltrona, CodEmb, Desemb, CodAgExt, TipoBilh, Tipo, Tarifa, NomePass, NumDoc, OrgExp, SitBilh)
SELECT t.Id, '00001', '00001', t.Modelo, '    1', LPAD(t.Id, 10, '0'), CURRENT_DATE + INTERVAL 1 DAY,
       CURRENT_DATE + INTERVAL t.Dia DAY, 'T01', t.Sentido, '08:00', '08:00', t.Poltrona, t.Emb, t.Des, t.Ag, t.TipoBilh,
       t.Tipo, 50.25, CONCAT('PASSAGEIRO ', t.Id), '123', 'SSP', t.Sit
  FROM (SELECT 1001 AS Id, '1' AS Poltrona, '9001' AS Emb, '9003' AS Des, '9102' AS Ag, '01' AS TipoBilh, '1' AS Tipo,
               '       BPE' AS Modelo, 1 AS Dia, '1' AS Sentido, 'N' AS Sit
        UNION ALL SELECT 1002, '2', '9001', '9099', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1003, '3', '9002', '9004', '9101', '04', '1', '   RESERVA', 1, '1', 'N'
        UNION ALL SELECT 1004, '4', '9002', '9004', '9103', '04', '1', '   RESERVA', 1, '1', 'N'
        UNION ALL SELECT 1005, '5', '9002', '9004', '9102', '04', '1', '   RESERVA', 1, '1', 'N'
        UNION ALL SELECT 1006, '6', '9001', '9005', '9102', '10', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1007, '7', '9001', '9005', '9102', '11', '5', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1008, '8', '9001', '9005', '9102', '22', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1009, '9', '9002', '9004', '9102', '03', '1', '   RESERVA', 1, '1', 'N'
        UNION ALL SELECT 1011, '11', '9001', '9005', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1013, '13', '9001', '9002', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1014, '14', '9001', '9005', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1018, ' 18', '9001', '9005', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1020, '20', '9001', '9002', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1019, '19', '9001', '9005', '9102', '04', '1', '   RESERVA', -1, '1', 'N'
        UNION ALL SELECT 1119, '19', '9001', '9005', '9102', '01', '1', '       BPE', 1, '1', 'C'
        UNION ALL SELECT 1012, '12', '9001', '9005', '9102', '01', '1', '       BPE', 1, '2', 'N'
        UNION ALL SELECT 1000, '00', '9001', '9005', '9102', '01', '1', '       BPE', 1, '1', 'N'
        UNION ALL SELECT 1100, '', '9001', '9005', '9102', '01', '1', '       BPE', 1, '1', 'N') t;
INSERT INTO ALPPassagemReserva (MSGPA50_Id, NumAlp, Cancelada) VALUES (1009, '77', 0);
)SQL";

inline void CarregarRede()
{
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kRede);
    korvane::test::ExecRaw(kPassagens);
}

} // namespace mapalugar_teste
