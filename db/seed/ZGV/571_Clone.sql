-- A confirmed sale with a ticket to copy as a lap child, and what an open-date ticket needs:
--   sale 57101 of the Tietê agency (id 2), confirmed yesterday, for customer 700 (Carlos Pereira);
--   MyOrb.MSGPA50 57101, BPe of company 00001 (model BPE, series 1, number 57101), seat 07 of the 08:00
--     trip of line 1001 (0002 x 0005) in thirty days (past the demo's week of trips, so that no seat
--     count of the other sections sees it), Marta Adulta: fare 172.77, boarding fee 5.25, with its
--     complement (real fare 172.77) and its BPe sale item.
-- The child copy and the open-date ticket of docs/demo.md take numbers 57102 and 57103 of the same series.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente) VALUES
  (57101, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '09:10' HOUR_MINUTE, 700);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, MotViag)
VALUES (57101, '00001', '00001', '       BPE', '    1', '0000057101', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '09:10' HOUR_MINUTE,
  CURRENT_DATE + INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 30 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', '07',
  '0002', '0005', '0002', '0005', 172.77, 0, 5.25, 0, 0, 0, '0002', '0002', '01', 'N', 'Marta Adulta', '57.101.001-1',
  'SSP', '09:10:00', '1', '8002', 0);
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES (57101, 57101, 172.77);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (57101, 57101, 57101);
