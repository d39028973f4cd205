-- Tickets of the travel-insurance demo (db/seed/ZGV/306_Seguro.sql), sold at agency 0002 in sale 88000
-- for tomorrow's 20:00 trip 500 of line 5001 from Belo Horizonte (0005) to Curitiba (0006): the travel
-- tickets 88000, 88002 and 88004, each with its insurance ticket ("VOUCHER") 88001, 88003 and 88005
-- linked by type 11, "Seguro viagem".
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass,
  NumDoc)
VALUES
  (88000, '00001', '00001', '       BPE', '    1', '0000088000', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '02', '07', '0005', '0006', '0005', '0006',
   189.90, 5.25, '0002', '0002', '01', 'N', 'HELENA MOREIRA', '45.678.901-2'),
  (88001, '00001', '00001', '   VOUCHER', '    1', '0000088001', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '02', '07', '0005', '0006', '0005', '0006',
   3.60, 0, '0002', '0002', '01', 'N', 'HELENA MOREIRA', '45.678.901-2'),
  (88002, '00001', '00001', '       BPE', '    1', '0000088002', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '02', '08', '0005', '0006', '0005', '0006',
   189.90, 5.25, '0002', '0002', '01', 'N', 'OTAVIO MOREIRA', '56.789.012-3'),
  (88003, '00001', '00001', '   VOUCHER', '    1', '0000088003', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '02', '08', '0005', '0006', '0005', '0006',
   3.60, 0, '0002', '0002', '01', 'N', 'OTAVIO MOREIRA', '56.789.012-3'),
  (88004, '00001', '00001', '       BPE', '    1', '0000088004', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '02', '09', '0005', '0006', '0005', '0006',
   189.90, 5.25, '0002', '0002', '01', 'N', 'HELENA MOREIRA', '45.678.901-2'),
  (88005, '00001', '00001', '   VOUCHER', '    1', '0000088005', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '5001', '5001', '1', '20:00:00', '20:00:00', '02', '09', '0005', '0006', '0005', '0006',
   4.90, 0, '0002', '0002', '01', 'N', 'HELENA MOREIRA', '45.678.901-2');
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaReal, Pessoa_Id, Passageiro_Id, Viagem_Id) VALUES
  (88000, 189.90, 88000, NULL, 500), (88001, 3.60, 88000, NULL, 500), (88002, 189.90, 88000, 88001, 500),
  (88003, 3.60, 88000, 88001, 500), (88004, 189.90, 88000, NULL, 500), (88005, 4.90, 88000, NULL, 500);
INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (88001, 88000, 88001, 11), (88002, 88002, 88003, 11), (88003, 88004, 88005, 11);
