-- Undo of the demo at the Tietê agency (0002, id 2): substitutions and exchanges whose new e-ticket
-- was left behind, all of company 00001 on a line code no schedule runs (6800), sold 40 days ago, so
-- that no seat map, cash or day report of the demo counts them.
--   68001 -> 68002 (link 68001, type 3): a substitution whose new BPE 3 68002 of sale 68001 is issued
--     (44-character key, 15-character protocol): its sale undo is refused;
--   68003 -> 68004 (link 68002, type 3): a substitution whose new BPE 3 68004 of sale 68002 failed
--     (no key): its sale undo deletes the sale and the new ticket and gives the old one back ("N");
--   68005 -> 68006 (link 68003, type 8): a new BPE 3 68006 of sale 68003 left in processing;
--   68007 -> 68008 (link 68004, type 3): a chain whose new ticket was sold 30 minutes after the old
--     ticket's bus left, within "MaxAntRemarcarPassagem" (60 minutes); 68009 -> 68010 (link 68005,
--     type 3): one sold five days before departure, outside it.
-- The fifth-generation substitution of 650_Substituicao.sql and the exchange of 674_SubstituicaoVoucher.sql
-- are undone by the demo too; the e-mail parameters of the first generation are set here.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Hora, Saida, Viagem, CodLin,
  Linha, Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa,
  Pedagio, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, TipVenda, Operador, OperConf)
SELECT t.Id, '00001', '00001', LPAD(t.Modelo, 10, ' '), LPAD(t.Serie, 5, ' '), LPAD(t.Id, 10, '0'), DATE(t.Vendida),
  DATE(t.Vendida), TIME(t.Vendida), DATE(t.Partida), DATE(t.Partida), '6800', '6800', '1', TIME(t.Partida),
  TIME(t.Partida), '01', t.Poltrona, '0002', '0005', '0002', '0005', 80.00, 0, 5.25, 0, 0, '0002', '0002', '01',
  t.Sit, t.Nome, t.NumDoc, 'SSP', '1', '8002', '8002'
FROM (SELECT 68001 AS Id, 'VIAGEM' AS Modelo, '1' AS Serie, 'D' AS Sit, '11' AS Poltrona, 'Olga Emitida' AS Nome,
             '68.001.001-1' AS NumDoc, NOW() - INTERVAL 40 DAY AS Vendida, CURRENT_DATE - INTERVAL 39 DAY + INTERVAL 8 HOUR AS Partida
      UNION ALL SELECT 68002, 'BPE', '3', 'N', '12', 'Olga Emitida', '68.001.001-1', NOW() - INTERVAL 40 DAY,
             CURRENT_DATE - INTERVAL 38 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68003, 'VIAGEM', '1', 'D', '13', 'Pedro Falha', '68.003.001-3', NOW() - INTERVAL 40 DAY,
             CURRENT_DATE - INTERVAL 39 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68004, 'BPE', '3', 'N', '14', 'Pedro Falha', '68.003.001-3', NOW() - INTERVAL 40 DAY,
             CURRENT_DATE - INTERVAL 38 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68005, 'VIAGEM', '1', 'N', '15', 'Quirino Pendente', '68.005.001-5', NOW() - INTERVAL 40 DAY,
             CURRENT_DATE - INTERVAL 39 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68006, 'BPE', '3', 'N', '16', 'Quirino Pendente', '68.005.001-5', NOW() - INTERVAL 40 DAY,
             CURRENT_DATE - INTERVAL 38 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68007, 'VIAGEM', '1', 'D', '17', 'Rita Atrasada', '68.007.001-7', NOW() - INTERVAL 45 DAY,
             CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68008, 'BPE', '3', 'N', '18', 'Rita Atrasada', '68.007.001-7',
             CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 8 HOUR + INTERVAL 30 MINUTE, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 14 HOUR
      UNION ALL SELECT 68009, 'VIAGEM', '1', 'D', '19', 'Saulo Previdente', '68.009.001-9', NOW() - INTERVAL 50 DAY,
             CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 8 HOUR
      UNION ALL SELECT 68010, 'BPE', '3', 'N', '20', 'Saulo Previdente', '68.009.001-9',
             CURRENT_DATE - INTERVAL 45 DAY + INTERVAL 8 HOUR, CURRENT_DATE - INTERVAL 39 DAY + INTERVAL 8 HOUR) t;
-- Every row carries its id, so that the demo's generated ids elsewhere stay as they are.
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id) VALUES (68001, 68001), (68002, 68002), (68003, 68003),
  (68004, 68004), (68005, 68005), (68006, 68006), (68007, 68007), (68008, 68008), (68009, 68009), (68010, 68010);
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (68001, 68001, 68002, 3), (68002, 68003, 68004, 3), (68003, 68005, 68006, 8), (68004, 68007, 68008, 3),
  (68005, 68009, 68010, 3);
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES
  (68001, 2, 'Venda', 0), (68002, 2, 'Venda', 0), (68003, 2, 'Venda', 0);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES
  (68001, 68001, 68002, '35000000000000000000630030000680021000680021', '135000000068002'),
  (68002, 68002, 68004, NULL, NULL),
  (68003, 68003, 68006, NULL, NULL);
INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id) VALUES (68001, 68001, 68001), (68002, 68002, 68002);
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('MaxAntRemarcarPassagem', '60'),
  ('Substituicao_EnviarEmail_Destinatario', 'auditoria@korvane-demo.example');
