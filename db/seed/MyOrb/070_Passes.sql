-- The free-pass ticket of PessoaPasse 70 (db/seed/ZGV/070_Pessoas.sql): Id 7001, model "PASSE", series
-- "S/N", number 0001230001, seat 01 of tomorrow's 08:00 departure of line 1001 (trip 111 of
-- db/seed/ZGV/040_Rede.sql) from 0002 to 0003, no fare, passenger Pessoa 702.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda) VALUES
  (7001, '00001', '00001', '     PASSE', '  S/N', '0001230001', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', '01', '0002', '0003', '0002', '0003',
   0, 0, 0, 0, 0, 0, '0002', '0002', '06', 'N', '1', 'HELENA COSTA', '987654321', 'SSP', '07:30:00', '1');
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaReal, Pessoa_Id) VALUES (7001, 0, 702);
