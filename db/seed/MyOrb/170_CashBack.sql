-- Tickets of the demo cash-back customer (db/seed/ZGV/170_CashBack.sql): Ids 53001..53004, line
-- 5001 from Belo Horizonte (0005) to Curitiba (0006), issued at agency 0005.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc)
VALUES
  (53001, '00001', '00001', '       BPE', '    1', '0000053001', NOW() - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 38 DAY,
   CURRENT_DATE - INTERVAL 38 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '01', '07', '0005', '0006', '0005', '0006',
   180.00, '0005', '0005', '01', 'E', 'MARINA SOUZA', '12.345.678-9'),
  (53002, '00001', '00001', '       BPE', '    1', '0000053002', NOW() - INTERVAL 20 DAY, CURRENT_DATE - INTERVAL 18 DAY,
   CURRENT_DATE - INTERVAL 18 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '01', '12', '0005', '0006', '0005', '0006',
   180.00, '0005', '0005', '01', 'E', 'MARINA SOUZA', '12.345.678-9'),
  (53003, '00001', '00001', '       BPE', '    1', '0000053003', NOW() - INTERVAL 5 DAY, CURRENT_DATE - INTERVAL 3 DAY,
   CURRENT_DATE - INTERVAL 3 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '01', '03', '0005', '0006', '0005', '0006',
   200.00, '0005', '0005', '01', 'E', 'MARINA SOUZA', '12.345.678-9'),
  (53004, '00001', '00001', '       BPE', '    1', '0000053004', NOW() - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '01', '21', '0005', '0006', '0005', '0006',
   160.00, '0005', '0005', '01', 'N', 'MARINA SOUZA', '12.345.678-9');
