-- A three-stop trip for the seat plan leg by leg: line 7301 from São Paulo (0002) through Campinas
-- (0003) to Mogi Mirim (0041), company 00001, km 0, 95, 160; schedule 73001 outbound at 14:00 with
-- the 44-seat executivo map 2 and 0002 as reference stop; trip 73001 tomorrow at 14:00.
-- Its tickets are in MyOrb/270_VagasTrecho.sql: every seat sold from 0002 to 0041 except seat 05,
-- free from 0002 to 0003, and seat 07, free from 0003 to 0041, so the plan from 0002 to 0041 is
-- 05 to Campinas, then 07.
INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES
  (73001, '7301', 'São Paulo x Mogi Mirim', 'Rodoviário', 1, 2, 41);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id, Descricao) VALUES (73001, 73001, 'Via Anhanguera');
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (73001, 2), (73002, 3), (73003, 41);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (73001, 73001, 73001, 'Ida', 0, 0), (73002, 73001, 73002, 'Ida', 95, 90), (73003, 73001, 73003, 'Ida', 160, 150),
  (73011, 73001, 73001, 'Volta', 160, 150), (73012, 73001, 73002, 'Volta', 65, 60), (73013, 73001, 73003, 'Volta', 0, 0);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas) VALUES (73001, 73001, '14:00:00', 'Ida', 'Normal', 2, 2, 2, 1, 0);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal) VALUES
  (73011, 73001, 73001, 0), (73012, 73001, 73002, 90), (73013, 73001, 73003, 150);
INSERT INTO HorarioItemDetalhe (Id, HorarioItem_Id, Vigencia_Id) VALUES (73011, 73011, 400), (73012, 73012, 400),
  (73013, 73013, 400);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (73001, 73001, CURRENT_DATE + INTERVAL 1 DAY, '14:00:00', 'Normal', 2, 2, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa) VALUES
  (73011, 73001, 73001, 0, 1), (73012, 73001, 73002, 90, 1), (73013, 73001, 73003, 150, 1);
