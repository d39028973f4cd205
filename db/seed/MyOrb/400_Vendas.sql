-- Tickets of the sale records demo (ZGV/400_Vendas.sql), company 00001, line 1001, agency 0002:
--   94001 BPe, 94002 fiscal-printer (ECF1), 94003 printed form (BPA) of the confirmed sale 94001;
--   94004 BPe, 94005 ECF1, 94006 BPA of the open sale 94002;
--   a substitution chain 94011 -> 94012 -> 94013 (links of type 3), the middle ticket refunded (D);
--   a round trip 94021 (outbound, seat 12) and 94022 (return with an open date: no seat, line or
--   times), linked by type 1.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, TipVenda, OperConf)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, LPAD(t.Id, 10, '0'), NOW(), CURTIME(),
       IF(t.Poltrona IS NULL, NULL, CURRENT_DATE + INTERVAL t.Dia DAY), CURRENT_DATE + INTERVAL t.Dia DAY, '1001',
       IF(t.Poltrona IS NULL, NULL, '1001'), t.Sentido, IF(t.Poltrona IS NULL, NULL, '08:00:00'),
       IF(t.Poltrona IS NULL, NULL, '08:00:00'), '06', t.Poltrona, t.Orig, t.Des, t.Orig, t.Des, 189.90, 2.10, 6.50, 0,
       4.80, 0, '0002', '0002', '01', t.Sit, t.Nome, '123456789', '1', '1234'
  FROM (SELECT 94001 AS Id, '       BPE' AS Modelo, '    1' AS Serie, 2 AS Dia, '31' AS Poltrona, '1' AS Sentido,
               '0002' AS Orig, '0005' AS Des, 'N' AS Sit, 'OLGA BPE' AS Nome
        UNION ALL SELECT 94002, '      ECF1', '    1', 2, '32', '1', '0002', '0005', 'N', 'PAULO ECF'
        UNION ALL SELECT 94003, '       BPA', '    1', 2, '33', '1', '0002', '0005', 'N', 'QUEILA IMPRESSO'
        UNION ALL SELECT 94004, '       BPE', '    1', 3, '31', '1', '0002', '0005', 'N', 'RUI ABERTA'
        UNION ALL SELECT 94005, '      ECF1', '    1', 3, '32', '1', '0002', '0005', 'N', 'SARA ABERTA'
        UNION ALL SELECT 94006, '       BPA', '    1', 3, '33', '1', '0002', '0005', 'N', 'TITO ABERTA'
        UNION ALL SELECT 94011, '       BPE', '    1', 2, '34', '1', '0002', '0005', 'S', 'UGO TROCA'
        UNION ALL SELECT 94012, '       BPE', '    1', 3, '34', '1', '0002', '0005', 'D', 'UGO TROCA'
        UNION ALL SELECT 94013, '       BPE', '    1', 4, '34', '1', '0002', '0005', 'N', 'UGO TROCA'
        UNION ALL SELECT 94021, '       BPE', '    1', 2, '12', '1', '0002', '0005', 'N', 'VERA IDA E VOLTA'
        UNION ALL SELECT 94022, '       BPE', '    1', 9, NULL, '2', '0005', '0002', 'N', 'VERA IDA E VOLTA') t;
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaReal) SELECT Id, Tarifa FROM MSGPA50 WHERE Id BETWEEN 94001 AND 94022;
INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (94011, 94011, 94012, 3), (94012, 94012, 94013, 3), (94021, 94021, 94022, 1);
