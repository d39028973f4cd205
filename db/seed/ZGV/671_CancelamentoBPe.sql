-- No-boarding of the demo at the Tietê agency (0002, id 2): two tickets of company 00001 from São Paulo
-- (0002) to Belo Horizonte (0005), ids 67101 and 67102, whose buses left 2 hours and 30 hours before
-- the data were loaded (in the agency's local time), passengers who did not board:
--   67101, BPE0002 series 1 number 67101, seat 31, Renata Ausente: a no-boarding is still accepted;
--   67102, BPE0002 series 1 number 67102, seat 32, Caio Atrasado: a day has gone, it is refused.
-- They ride a line code no schedule runs (6710) and were sold 40 days ago, so that no seat map, cash
-- or day report of the demo counts them; neither has an issued e-ticket, so the BPe module has no
-- event to send for them.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', '   BPE0002', '    1', LPAD(t.Id, 10, '0'), NOW() - INTERVAL 40 DAY,
  CURRENT_DATE - INTERVAL 40 DAY, DATE(t.Partida), DATE(t.Partida), '6710', '6710', '1', TIME(t.Partida), TIME(t.Partida),
  '01', t.Poltrona, '0002', '0005', '0002', '0005', 80.00, 0, 5.25, 0, 0, '0002', '0002', '01', 'N', t.Nome, t.NumDoc,
  'SSP', TIME(NOW()), '1', '8002'
FROM (SELECT 67101 AS Id, Func_HoraLocalSecc(2, NOW()) - INTERVAL 2 HOUR AS Partida, '31' AS Poltrona,
             'Renata Ausente' AS Nome, '67.101.001-1' AS NumDoc
      UNION ALL SELECT 67102, Func_HoraLocalSecc(2, NOW()) - INTERVAL 30 HOUR, '32', 'Caio Atrasado', '67.102.001-2') t;
