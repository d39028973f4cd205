-- Tickets of the demo sale 86001 (db/seed/ZGV/302_Parcelas.sql) at agency 0002, line 1001 to 0005
-- tomorrow: 119.90 + 4.50 boarding fee each, bought by passengers 86001 (with CPF) and 86002 (without).
DELETE FROM MSGPA50 WHERE Id IN (86001, 86002);
DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id IN (86001, 86002);
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass,
  NumDoc)
VALUES
  (86001, '00001', '00001', '       BPE', '    1', '0000086001', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '21', '0002', '0005', '0002', '0005',
   119.90, 4.50, '0002', '0002', '01', 'N', 'HELENA PRADO', '41.234.567-8'),
  (86002, '00001', '00001', '       BPE', '    1', '0000086002', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '22', '0002', '0005', '0002', '0005',
   119.90, 4.50, '0002', '0002', '01', 'N', 'OTAVIO PRADO', '52.345.678-9');
INSERT INTO MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (86001, 86001), (86002, 86002);
