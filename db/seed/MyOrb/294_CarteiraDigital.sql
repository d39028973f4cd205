-- Boarded tickets of the demo wallet customer (db/seed/ZGV/294_CarteiraDigital.sql): Ids 82001..82003,
-- line 1001 from São Paulo (0002) to Belo Horizonte (0005), issued at agency 0002; their cash-back
-- is active.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc)
VALUES
  (82001, '00001', '00001', '       BPE', '    1', '0000082001', NOW() - INTERVAL 30 DAY, CURRENT_DATE - INTERVAL 28 DAY,
   CURRENT_DATE - INTERVAL 28 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '05', '0002', '0005', '0002', '0005',
   600.00, '0002', '0002', '01', 'E', 'HELENA PRADO', '23.456.789-0'),
  (82002, '00001', '00001', '       BPE', '    1', '0000082002', NOW() - INTERVAL 20 DAY, CURRENT_DATE - INTERVAL 18 DAY,
   CURRENT_DATE - INTERVAL 18 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '11', '0002', '0005', '0002', '0005',
   1000.00, '0002', '0002', '01', 'E', 'HELENA PRADO', '23.456.789-0'),
  (82003, '00001', '00001', '       BPE', '    1', '0000082003', NOW() - INTERVAL 10 DAY, CURRENT_DATE - INTERVAL 8 DAY,
   CURRENT_DATE - INTERVAL 8 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '17', '0002', '0005', '0002', '0005',
   800.00, '0002', '0002', '01', 'E', 'HELENA PRADO', '23.456.789-0');
