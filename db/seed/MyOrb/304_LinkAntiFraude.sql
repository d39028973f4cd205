-- Tickets of the demo tele-sale (db/seed/ZGV/304_LinkAntiFraude.sql): 87000 and 87001 of the unconfirmed
-- sale 87000 at agency 0002, line 1001 to 0005 in three days, 89.90 + 4.50 boarding fee each; 87002 is the
-- 80.00 ticket that 87001 replaces.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass,
  NumDoc, OrgExp)
VALUES
  (87000, '00001', '00001', '       BPE', '    1', '0000087000', NOW(), CURRENT_DATE + INTERVAL 3 DAY,
   CURRENT_DATE + INTERVAL 3 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '21', '0002', '0005', '0002', '0005',
   89.90, 4.50, '0002', '0002', '01', 'N', 'BEATRIZ MOURA', '45.678.901-2', 'SSP'),
  (87001, '00001', '00001', '       BPE', '    1', '0000087001', NOW(), CURRENT_DATE + INTERVAL 3 DAY,
   CURRENT_DATE + INTERVAL 3 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '22', '0002', '0005', '0002', '0005',
   89.90, 4.50, '0002', '0002', '01', 'N', 'CAIO MOURA', '98765', 'CERTIDAO'),
  (87002, '00001', '00001', '       BPE', '    1', '0000087002', NOW() - INTERVAL 20 DAY, CURRENT_DATE + INTERVAL 2 DAY,
   CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '09', '0002', '0005', '0002', '0005',
   75.50, 4.50, '0002', '0002', '01', 'S', 'CAIO MOURA', '98765', 'CERTIDAO');
