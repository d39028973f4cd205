-- Demo rows of the next-vacancy searches (TSMHorarios.VerificarHorarioProximaVaga and _NEW), on line
-- 6402 São Paulo (0002) x Rio de Janeiro (0004) of 230_Conexoes.sql.
--
-- Ids and codes for other seed files and tests (range 74000-74999):
--   ItinerarioLinha 74000: line 6402 from 0002 to 0004.
--   Horario 74000: line 6402 "Ida" 18:30, double deck (type 1), map 1 (46 seats), reference agency 0002.
--   Viagem 74000: its trip tomorrow at 18:30 (ViagemItem 74001 at 0002, 74002 at 0004 after 360 min)
--     with a senior quota of 2 (ViagemPoltronaEspecial 74000).
--   MyOrb.MSGPA50 74000: a free senior pass (type "11", fare 0) on seat 03, 0002 x 0004: one senior
--     place left (Qtd_Disponivel 1).
INSERT INTO ItinerarioLinha (Id, Linha_Id, SeccionamentoInicial_Id, SeccionamentoFinal_Id, Position) VALUES
  (74000, 64002, 2, 4, 1);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado) VALUES (74000, 64002, '18:30:00', 'Ida', 'Normal', 1, 1, 2, 1);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (74000, 74000, CURRENT_DATE + INTERVAL 1 DAY, '18:30:00', 'Normal', 1, 1, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa) VALUES
  (74001, 74000, 64003, 0, 1), (74002, 74000, 64004, 360, 1);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES (74000, 74000, 'Idoso', 2, NULL);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, OperConf, Class) VALUES
  (74000, '00001', '00001', '       BPE', '    1', '0001274000', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '6402', '6402', '1', '18:30:00', '18:30:00', '06', '03', '0002', '0004', '0002', '0004',
   0, 0, 0, 0, 0, 0, '0002', '11', 'N', 'JOSÉ PEREIRA', '12.345.678-9', 'SSP', CURRENT_TIME, '1', 'SAT601', 'SAT601', '02');
