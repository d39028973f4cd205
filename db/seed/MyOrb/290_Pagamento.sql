-- Tickets of the demo payment (db/seed/ZGV/290_Pagamento.sql): 80500 and 80501 of the unconfirmed sale
-- 80500 at agency 0002, line 1001 to 0005 tomorrow, 89.90 + 4.50 boarding fee each; 80502..80504 are the
-- passenger's earlier trips whose cash-back fills the wallet.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass,
  NumDoc)
VALUES
  (80500, '00001', '00001', '       BPE', '    1', '0000080500', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '15', '0002', '0005', '0002', '0005',
   89.90, 4.50, '0002', '0002', '01', 'N', 'RAFAEL TEIXEIRA', '23.456.789-0'),
  (80501, '00001', '00001', '       BPE', '    1', '0000080501', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '16', '0002', '0005', '0002', '0005',
   89.90, 4.50, '0002', '0002', '01', 'N', 'LUCIA TEIXEIRA', '34.567.890-1'),
  (80502, '00001', '00001', '       BPE', '    1', '0000080502', NOW() - INTERVAL 50 DAY, CURRENT_DATE - INTERVAL 48 DAY,
   CURRENT_DATE - INTERVAL 48 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '03', '0002', '0005', '0002', '0005',
   600.00, 4.50, '0002', '0002', '01', 'E', 'RAFAEL TEIXEIRA', '23.456.789-0'),
  (80503, '00001', '00001', '       BPE', '    1', '0000080503', NOW() - INTERVAL 30 DAY, CURRENT_DATE - INTERVAL 28 DAY,
   CURRENT_DATE - INTERVAL 28 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '04', '0002', '0005', '0002', '0005',
   1000.00, 4.50, '0002', '0002', '01', 'E', 'RAFAEL TEIXEIRA', '23.456.789-0'),
  (80504, '00001', '00001', '       BPE', '    1', '0000080504', NOW() - INTERVAL 10 DAY, CURRENT_DATE - INTERVAL 8 DAY,
   CURRENT_DATE - INTERVAL 8 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '05', '0002', '0005', '0002', '0005',
   800.00, 4.50, '0002', '0002', '01', 'E', 'RAFAEL TEIXEIRA', '23.456.789-0');
