-- A fiscal-printer ticket of company 00001 sold at 0002 with an open date: no seat (Poltrona NULL),
-- so TSMVendas.BilheteECFEmAberto('00001', 'ECF', '1', '440001') answers true.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, CodLin, Linha, Sentido, Categ, Poltrona,
  CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass)
VALUES
  (44001, '00001', '00001', '       ECF', '    1', '0000440001', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 15 HOUR,
   '1001', '1001', '1', '06', NULL, '0002', '0005', '0002', '0005', 172.77, 5.25, '0002', '0002', '01', 'N',
   'Paulo Mendes');
