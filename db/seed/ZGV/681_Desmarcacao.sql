-- Un-marking of the demo at the Tietê agency (0002, id 2): two tickets of company 00001 from São Paulo
-- (0002) to Belo Horizonte (0005) whose bus left 2 hours before the data were loaded (in the agency's
-- local time), so un-marking them is late:
--   68101, VIAGEM series 1 number 68101, seat 33, Lia Desmarcada;
--   68102, VIAGEM series 1 number 68102, seat 34, Rui Desmarcado.
-- The profile "Supervisor" (demo.supervisor) may un-mark late tickets ("actDesmarcarPassagemComAtraso");
-- the profile "Caixa" (demo.caixa) may not. They ride a line code no schedule runs (6810) and were sold
-- 40 days ago, so that no seat map, cash or day report of the demo counts them.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, OperConf)
SELECT t.Id, '00001', '00001', '    VIAGEM', '    1', LPAD(t.Id, 10, '0'), NOW() - INTERVAL 40 DAY,
  CURRENT_DATE - INTERVAL 40 DAY, DATE(t.Partida), DATE(t.Partida), '6810', '6810', '1', TIME(t.Partida), TIME(t.Partida),
  '01', t.Poltrona, '0002', '0005', '0002', '0005', 80.00, 0, 5.25, 0, 0, '0002', '0002', '01', 'N', t.Nome, t.NumDoc,
  'SSP', TIME(NOW()), '1', '8002', '8002'
FROM (SELECT 68101 AS Id, Func_HoraLocalSecc(2, NOW()) - INTERVAL 2 HOUR AS Partida, '33' AS Poltrona,
             'Lia Desmarcada' AS Nome, '68.101.001-1' AS NumDoc
      UNION ALL SELECT 68102, Func_HoraLocalSecc(2, NOW()) - INTERVAL 2 HOUR, '34', 'Rui Desmarcado', '68.102.001-2') t;
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (68101), (68102);
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (68100, 65001, 'SISPDV', 'actDesmarcarPassagemComAtraso', 0);
