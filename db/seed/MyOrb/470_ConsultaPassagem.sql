-- The ticket of the payment-text demo (ZGV/470_ConsultaPassagem.sql): 94701 of company 00001, line 1001,
-- from agency 0002 to 0005, sold at 0002 in the sale 94701 paid in cash and by credit card in three.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, TipVenda, OperConf)
VALUES (94701, '00001', '00001', '       BPE', '    1', '0000094701', NOW(), CURTIME(), CURRENT_DATE + INTERVAL 3 DAY,
  CURRENT_DATE + INTERVAL 3 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', '21', '0002', '0005', '0002',
  '0005', 180.00, 2.10, 6.50, 0, 1.30, 0, '0002', '0002', '01', 'N', 'HELENA PAGAMENTOS', '445566', 'PASSAP',
  '11955550000', '1', '1234');
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaTipo, TarifaReal, TarifaPromocional, ValorTotalPago)
  VALUES (94701, 'Normal', 180.00, 0, 189.90);
