-- More schedules for the schedule search between São Paulo (0002) and Rio de Janeiro (0004) on line
-- 6402 of 230_Conexoes.sql, beside its 16:00 double deck (two floors, one category), for the coming
-- week from the load day: a one-category executivo at 10:00 with a restricted trip tomorrow, and a
-- mixed executivo and leito schedule at 19:00 that sells both fares. PIX, loyalty, cash-back and the
-- fare class of line 6402 at 0002 come from 230_Conexoes.sql; the resource line is line 1001
-- (0002 x 0005, 050_Horarios.sql); 0003 x 0004 shows the demo connection as one row with its total.
--
-- Ids and codes for other seed files and tests:
--   Horario 71001: 6402 Ida 10:00, executivo (type 2, category 02) on map 2 "Executivo 44";
--     Horario 71002: 6402 Ida 19:00 on the mixed map 3 (executivo 02 from seat 1, leito 04 from 29),
--     selling several fares. HorarioItem 71011, 71012, 71021, 71022.
--   Viagem 71100 + 10 * d + 1 (schedule 71001) and + 2 (schedule 71002) for day d = 0..6 from the load
--     day; ViagemItem 71300 + 2 * (Viagem_Id - 71100) + n.
--   Tarifa 71001, 71002: 6402 0002 x 0004 110.00 executivo, 165.00 leito (Vigencia 800).
--   ViagemRestricaoVenda 71001: tomorrow's 10:00 trip (71111), advice to agencies "Venda sujeita a
--     confirmação da garagem": without a fare for caixa.vence (60002), who is barred from consulting
--     restricted fares, with its fare for caixa.tiete (60001, profile grant of 220_Horarios.sql).
--
-- Try it (after scripts/run): tomorrow's schedules as cashier 60001 at 0002, the request as a JSON
-- object (DataViagem a day count; 0 fields may be left out):
--   D=$(( ($(date -d tomorrow +%s) / 86400) + 25569 ))
--   curl -s -u pdvweb:demo-senha --data-binary '{"type":"uTipo.TConsHorarioParam","id":1,"fields":
--     {"FOrigem":"0002","FDestino":"0004","FEmbarque":"0002","FDesembarque":"0004","FDataViagem":'$D',
--     "FMostrarTarifa":true,"FSessao":{"type":"uTipo.TSessao","id":2,"fields":{"Usuario_Id":60001,
--     "Seccionamento_Id":2,"Seccionamento_Codigo":"0002"}}}}'
--     'http://127.0.0.1:1514/datasnap/rest/TSMHorarios/%22CarregarHorariosParam%22/'
--   0003 x 0004 gives the connection row; 0003 x 0006 no row; "FHorario_Sentido":"Subida" an empty
--   (null) result.
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas) VALUES
  (71001, 64002, '10:00:00', 'Ida', 'Normal', 2, 2, 2, 1, 0),
  (71002, 64002, '19:00:00', 'Ida', 'Normal', 2, 3, 2, 1, 1);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal) VALUES
  (71011, 71001, 64003, 0), (71012, 71001, 64004, 360), (71021, 71002, 64003, 0), (71022, 71002, 64004, 360);
INSERT INTO HorarioItemDetalhe (Id, HorarioItem_Id, Vigencia_Id) VALUES
  (71011, 71011, 400), (71012, 71012, 400), (71021, 71021, 400), (71022, 71022, 400);
INSERT INTO HorarioFrequencia (Id, Horario_Id, Frequencia_Id) VALUES (71001, 71001, 1), (71002, 71002, 1);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)
  SELECT 71100 + 10 * d.seq + h.Id - 71000, h.Id, CURRENT_DATE + INTERVAL d.seq DAY, h.HoraSaida, 'Normal',
         h.TipoVeiculo_Id, h.MapaPoltrona_Id, 1
    FROM Horario h JOIN seq_0_to_6 d WHERE h.Id IN (71001, 71002);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 71300 + 2 * (v.Id - 71100) + IF(i.TempoTotal = 0, 0, 1), v.Id, i.ComplementoRota_Id, i.TempoTotal, 1
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id WHERE v.Id BETWEEN 71100 AND 71199;
INSERT INTO Tarifa (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor) VALUES
  (71001, 64002, 2, 4, 2, 800, 110.00), (71002, 64002, 2, 4, 4, 800, 165.00);
INSERT INTO ViagemRestricaoVenda (Id, Viagem_Id, TipoVenda, TipoTrecho, BloquearAproveitamento, Mensagem) VALUES
  (71001, 71111, 'Agência', 'Ambos', 0, 'Venda sujeita a confirmação da garagem');
