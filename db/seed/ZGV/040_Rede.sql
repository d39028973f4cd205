-- The demo line network: line 1001 from São Paulo (0002) to Belo Horizonte (0005), its stops,
-- schedules, a week of trips from the day the data is loaded, buses and seat maps, quotas, driver
-- beds and special seats.
--
-- Ids and codes for other seed files and tests:
--   Seccionamento 41..46: stops 0041 Mogi Mirim, 0042 Pouso Alegre, 0043 Três Corações, 0044 Lavras,
--     0045 Oliveira, and the digital agency 0046 (listed in Parametro "AgenciaDigital").
--   Linha 1, code 1001, company 00001 (Pessoa 1); ItinerarioLinhaRota 1.
--   Stops in outbound order: 0002, 0003, 0041, 0042, 0043, 0044, 0045, 0005 (ComplementoRota 1..8);
--     km 0, 95, 160, 230, 320, 385, 460, 585; minutes from the start 0, 90, 150, 210, 290, 350, 420, 540.
--     LinhaKmTempo 1..8 "Ida", 11..18 "Volta".
--   TipoVeiculo 1 double deck (category 06), 2 executivo (02), 3 convencional (01), 4 leito (04).
--   MapaPoltrona 1 "Double Deck 46" (floor 1 seats 1-12, floor 2 seats 13-46), 2 "Executivo 44",
--     3 mixed "Misto executivo e leito" (40 seats: executivo from 1, leito from 29), 4 "Double Deck 45"
--     (map 1 without seat 46).
--   Horario 1: Ida 08:00, type 1, map 1, several fares; 2: Ida 22:00, type 2, map 2; 3: Volta 09:00,
--     type 2, map 3. HorarioItem h*10+n (n = 1..8 in travel order), detail rows with Vigencia 400.
--   Viagem 100 + 10*d + h for day d = 0..6 from the load day (tomorrow's 08:00 trip: 111), map and
--     type of the schedule; ViagemItem Viagem_Id*10 + n.
--   Veiculo 1 V1001 (type 1), 2 V1002 (type 2), 3 V1003 (type 2), 4 V1004 (type 1, own map 4).
--     Every trip runs with vehicle h from its first stop (ViagemVeiculo Viagem_Id*10 + 1); trip 111
--     changes to V1004 at 0042 (ViagemVeiculo 1112), which lacks seat 46.
--   Quotas of schedule 1 (Vigencia 400): HorarioCota 1 agency 0004 "Reserva" seats 9 and 10;
--     HorarioCota 2 agency 0003 "Bloqueio" seat 11.
--   Driver beds: trip 111 seat 12 from 0002 to 0042 (ViagemCamaMotorista 1); schedule 1 seat 12 on
--     the whole route (HorarioCamaMotorista 1).
--   Special seats of trip 111 and of schedule 1: "Idoso" 3 and 4, "Jovem" 5 and 6,
--     "Espaço mulher" 13 to 16 (quota ids 1..3 in both tables).
--   TipoBilhete by code (Id = code as a number); VendaBilhete 1 a promotional action (code 28).
--   Parametro 40 "TempoMarcacaoPoltrona" (15 minutes), 41 "AgenciaDigital".
--   Vigencia 400 open from 2026-01-01.
INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id, Pessoa_Id_Emitente, Seccionamento_Id_Administracao) VALUES
  (41, '0041', 'Rodoviária de Mogi Mirim', 'Agência Terceirizada', 8, 1, 1),
  (42, '0042', 'Rodoviária de Pouso Alegre', 'Agência Própria', 4, 1, 1),
  (43, '0043', 'Rodoviária de Três Corações', 'Agência Terceirizada', 4, 1, 1),
  (44, '0044', 'Rodoviária de Lavras', 'Agência Terceirizada', 4, 1, 1),
  (45, '0045', 'Rodoviária de Oliveira', 'Agência Terceirizada', 4, 1, 1),
  (46, '0046', 'Korvane Digital', 'Agência Digital', 1, 1, 1);
INSERT INTO Parametro (Id, Nome, Valor) VALUES (40, 'TempoMarcacaoPoltrona', '15'), (41, 'AgenciaDigital', 'S');
INSERT INTO ParametroSeccionamento (Id, Parametro_Id, Seccionamento_Id) VALUES (40, 41, 46);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (400, '2026-01-01', NULL);

INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES
  (1, '1001', 'São Paulo x Belo Horizonte', 'Rodoviário', 1, 2, 5);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id, Descricao) VALUES (1, 1, 'Via Fernão Dias');
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 3), (3, 41), (4, 42), (5, 43), (6, 44), (7, 45), (8, 5);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (1, 1, 1, 'Ida', 0, 0), (2, 1, 2, 'Ida', 95, 90), (3, 1, 3, 'Ida', 160, 150), (4, 1, 4, 'Ida', 230, 210),
  (5, 1, 5, 'Ida', 320, 290), (6, 1, 6, 'Ida', 385, 350), (7, 1, 7, 'Ida', 460, 420), (8, 1, 8, 'Ida', 585, 540);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso)
  SELECT Id + 10, 1, ComplementoRota_Id, 'Volta', 585 - KmPercurso, 540 - TempoPercurso FROM LinhaKmTempo WHERE Sentido = 'Ida';

INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT, Convencional) VALUES
  (1, 'Double Deck', 'DD', '06', 0), (2, 'Executivo', 'EXE', '02', 0), (3, 'Convencional', 'CONV', '01', 1),
  (4, 'Leito', 'LEI', '04', 0);
INSERT INTO MapaPoltrona (Id, Descricao, TipoVeiculoMisto) VALUES
  (1, 'Double Deck 46', 0), (2, 'Executivo 44', 0), (3, 'Misto executivo e leito', 1), (4, 'Double Deck 45', 0);
-- Double deck: three seats a row below, four a row above.
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT m.seq, n.seq,
         IF(n.seq <= 12, (n.seq - 1) DIV 3 + 1, (n.seq - 13) DIV 4 + 1),
         IF(n.seq <= 12, (n.seq - 1) MOD 3 + 1, (n.seq - 13) MOD 4 + 1),
         IF(n.seq <= 12, 1, 2)
    FROM seq_1_to_46 n JOIN (SELECT 1 AS seq UNION ALL SELECT 4) m ON m.seq = 1 OR n.seq <= 45;
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 2, seq, (seq - 1) DIV 4 + 1, (seq - 1) MOD 4 + 1, 1 FROM seq_1_to_44;
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 3, seq, (seq - 1) DIV 4 + 1, (seq - 1) MOD 4 + 1, 1 FROM seq_1_to_40;
INSERT INTO MapaPoltronaTipoVeiculo (Id, MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES
  (1, 1, 1, 1), (2, 2, 2, 1), (3, 3, 2, 1), (4, 3, 4, 29), (5, 4, 1, 1);
INSERT INTO Veiculo (Id, Codigo, Placa, AnoChassi, TipoVeiculo_Id, MapaPoltrona_Id) VALUES
  (1, 'V1001', 'KRV1A01', '2024', 1, NULL), (2, 'V1002', 'KRV2B02', '2022', 2, NULL),
  (3, 'V1003', 'KRV3C03', '2023', 2, NULL), (4, 'V1004', 'KRV4D04', '2021', 1, 4);

INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas) VALUES
  (1, 1, '08:00:00', 'Ida', 'Normal', 1, 1, 2, 1, 1),
  (2, 1, '22:00:00', 'Ida', 'Normal', 2, 2, 2, 1, 0),
  (3, 1, '09:00:00', 'Volta', 'Normal', 2, 3, 5, 1, 0);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT h.Id * 10 + IF(h.Sentido = 'Ida', k.ComplementoRota_Id, 9 - k.ComplementoRota_Id), h.Id, k.ComplementoRota_Id, k.TempoPercurso
    FROM Horario h JOIN LinhaKmTempo k ON k.Sentido = h.Sentido;
INSERT INTO HorarioItemDetalhe (Id, HorarioItem_Id, Vigencia_Id) SELECT Id, Id, 400 FROM HorarioItem;

INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)
  SELECT 100 + 10 * d.seq + h.Id, h.Id, CURRENT_DATE + INTERVAL d.seq DAY, h.HoraSaida, 'Normal', h.TipoVeiculo_Id,
         h.MapaPoltrona_Id, 1
    FROM Horario h JOIN seq_0_to_6 d;
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT v.Id * 10 + i.Id - v.Horario_Id * 10, v.Id, i.ComplementoRota_Id, i.TempoTotal, 1
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id;
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) SELECT Id * 10 + 1, Id * 10 + 1, Horario_Id FROM Viagem;
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (1112, 1114, 4);

INSERT INTO HorarioCota (Id, Horario_Id, Seccionamento_Id_Agencia, Tipo) VALUES (1, 1, 4, 'Reserva'), (2, 1, 3, 'Bloqueio');
INSERT INTO HorarioCotaItem (Id, HorarioCota_Id, Poltrona) VALUES (1, 1, 9), (2, 1, 10), (3, 2, 11);
INSERT INTO HorarioCotaVigencia (Id, HorarioCota_Id, Vigencia_Id) VALUES (1, 1, 400), (2, 2, 400);
INSERT INTO ViagemCamaMotorista (Id, Viagem_Id, Poltrona) VALUES (1, 111, 12);
INSERT INTO ViagemCamaMotoristaTrecho (Id, ViagemCamaMotorista_Id, Embarque_Id, Desembarque_Id) VALUES (1, 1, 2, 42);
INSERT INTO HorarioCamaMotorista (Id, Horario_Id, Poltrona) VALUES (1, 1, 12);

INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES
  (1, '01', 'Normal'), (2, '02', 'Requisitada'), (3, '03', 'ALP'), (4, '04', 'Reserva'), (6, '06', 'Passe'),
  (7, '07', 'Normal'), (8, '08', 'Criança'), (9, '09', 'Conexão'), (10, '10', 'Jovem'), (11, '11', 'Idoso'),
  (12, '12', 'Televenda'), (13, '13', 'Excesso de bagagem'), (15, '15', 'Internet'), (16, '16', 'Militar'),
  (17, '17', 'Cortesia'), (18, '18', 'Estudante parcial'), (22, '22', 'Deficiente'), (24, '24', 'Multa'),
  (25, '25', 'Taxa de remarcação'), (27, '27', 'Seguro viagem'), (28, '28', 'Aniversariante');
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado, ValidarIdadeMinima, ValidarIdadeMaxima, DataInicial)
  VALUES (1, 28, 'Menu como Ação Promocional', 1, 0, 0, '2026-01-01');

INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES
  (1, 111, 'Idoso', 2, NULL), (2, 111, 'Jovem', 2, NULL), (3, 111, 'Espaço mulher', 4, NULL);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona, Plataforma) VALUES
  (1, 3, 'Ambos'), (1, 4, 'Ambos'), (2, 5, 'Agência'), (2, 6, 'Ambos'),
  (3, 13, 'Ambos'), (3, 14, 'Ambos'), (3, 15, 'Ambos'), (3, 16, 'Ambos');
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES
  (1, 1, 'Idoso', 2, NULL), (2, 1, 'Jovem', 2, NULL), (3, 1, 'Espaço mulher', 4, NULL);
INSERT INTO HorarioPoltronaEspecialNumero (HorarioPoltronaEspecial_Id, Poltrona, Plataforma)
  SELECT ViagemPoltronaEspecial_Id, Poltrona, Plataforma FROM ViagemPoltronaEspecialNumero;
