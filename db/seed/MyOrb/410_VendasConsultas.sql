-- Tickets of the sale-query and ticket-link demo (db/seed/ZGV/410_VendasConsultas.sql), sold at agency
-- 0002 forty days before the load for that day's 08:00 trip of line 1001 from São Paulo (0002) to Belo
-- Horizonte (0005), without seats (so that no seat map or cash-up of the other demos sees them):
--   410000 a normal ticket with its fee voucher 410001 (type "24" Multa, linked by type 9 "Outras
--          receitas"), its excess-baggage ticket 410002 and its insurance voucher 410006 (type 11);
--   410003, 410004, 410005 a substitution chain: 410005 replaced by 410003, refunded, then replaced
--          by 410004 (type 3 links).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass,
  NumDoc)
VALUES
  (410000, '00001', '00001', '       BPE', '    1', '0000410000', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   62.40, 4.10, '0002', '0002', '01', 'N', 'RENATA VINCULO', '31.222.333-4'),
  (410001, '00001', '00001', '   VOUCHER', '    1', '0000410001', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   15.00, 0, '0002', '0002', '24', 'N', 'RENATA VINCULO', '31.222.333-4'),
  (410002, '00001', '00001', '       BPE', '    1', '0000410002', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   9.80, 0, '0002', '0002', '13', 'N', 'RENATA VINCULO', '31.222.333-4'),
  (410003, '00001', '00001', '       BPE', '    1', '0000410003', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   62.40, 4.10, '0002', '0002', '01', 'D', 'MARCOS TROCA', '41.555.666-7'),
  (410004, '00001', '00001', '       BPE', '    1', '0000410004', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   62.40, 4.10, '0002', '0002', '01', 'N', 'MARCOS TROCA', '41.555.666-7'),
  (410005, '00001', '00001', '       BPE', '    1', '0000410005', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   62.40, 4.10, '0002', '0002', '01', 'S', 'MARCOS TROCA', '41.555.666-7'),
  (410006, '00001', '00001', '   VOUCHER', '    1', '0000410006', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   3.60, 0, '0002', '0002', '27', 'N', 'RENATA VINCULO', '31.222.333-4');
INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo, TipoSubstituicao) VALUES
  (410000, 410000, 410001, 9, NULL), (410001, 410000, 410006, 11, NULL),
  (410002, 410005, 410003, 3, 1), (410003, 410003, 410004, 3, 2);
