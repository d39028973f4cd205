-- Single-ticket cancellations of the demo at the Tietê agency (0002, id 2), all of company 00001 on a line
-- code no schedule runs (6850), sold 40 days ago for a trip 30 days on, so that no seat map, cash or day
-- report of the demo counts them:
--   68501, BPE series 3, Lúcia Voucher: issued from the voucher 68502 (VOUCHER series 1, emission link
--     68501, type 10), with her son's child-seat ticket 68503 (link 68502, type 2); its sale item 68501
--     of sale 68501 is "confirmed" in the online channel (status 68501);
--   68504 and 68505, BPE series 3 reservations: 68504's e-ticket has an access key (sale item 68504),
--     68505 has no sale item;
--   68506, a travel-insurance voucher ("27", VOUCHER series 2) of ticket 68507 (link 68503, type 11,
--     insurance row 68501), both of the unconfirmed sale 68502 (items 68506, 68507);
--   68508, a fiscal-printer ticket (ECF series 1) for the ECF cancellation;
--   68509, VIAGEM series 1, Rosa Simples, with her daughter's child-seat ticket 68510 (link 68504, type 2);
--   68511, an open-date fiscal-printer ticket (ECF series 1, no trip or seat), Sílvio Aberto;
--   68512, a reservation (RESERVA series 1, type "04"), Teo Reservado.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Hora, Saida, Viagem, CodLin,
  Linha, Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa,
  Pedagio, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, TipVenda, Operador, OperConf)
SELECT t.Id, '00001', '00001', LPAD(t.Modelo, 10, ' '), LPAD(t.Serie, 5, ' '), LPAD(t.Id, 10, '0'),
  CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '10:00:00', CURRENT_DATE + INTERVAL 30 DAY,
  CURRENT_DATE + INTERVAL 30 DAY, '6850', '6850', '1', '08:00:00', '08:00:00', '01', t.Poltrona, '0002', '0005', '0002',
  '0005', t.Tarifa, 0, 5.25, 0, 0, '0002', '0002', t.Tipo, 'N', t.Nome, t.NumDoc, 'SSP', '1', '8002', '8002'
FROM (SELECT 68501 AS Id, 'BPE' AS Modelo, '3' AS Serie, '21' AS Poltrona, 80.00 AS Tarifa, '01' AS Tipo,
             'Lúcia Voucher' AS Nome, '68.501.001-1' AS NumDoc
      UNION ALL SELECT 68502, 'VOUCHER', '1', '21', 80.00, '01', 'Lúcia Voucher', '68.501.001-1'
      UNION ALL SELECT 68503, 'BPE', '3', '21', 0.00, '01', 'Davi Voucher', '68.503.001-3'
      UNION ALL SELECT 68504, 'BPE', '3', '22', 80.00, '04', 'Marta Reserva', '68.504.001-4'
      UNION ALL SELECT 68505, 'BPE', '3', '23', 80.00, '04', 'Nuno Reserva', '68.505.001-5'
      UNION ALL SELECT 68506, 'VOUCHER', '2', '24', 4.50, '27', 'Otto Seguro', '68.507.001-7'
      UNION ALL SELECT 68507, 'BPE', '3', '24', 80.00, '01', 'Otto Seguro', '68.507.001-7'
      UNION ALL SELECT 68508, 'ECF', '1', '25', 80.00, '01', 'Paula Fiscal', '68.508.001-8'
      UNION ALL SELECT 68509, 'VIAGEM', '1', '26', 80.00, '01', 'Rosa Simples', '68.509.001-9'
      UNION ALL SELECT 68510, 'VIAGEM', '1', '26', 0.00, '01', 'Iara Simples', '68.510.001-0'
      UNION ALL SELECT 68511, 'ECF', '1', '27', 80.00, '01', 'Sílvio Aberto', '68.511.001-1'
      UNION ALL SELECT 68512, 'RESERVA', '1', '28', 0.00, '04', 'Teo Reservado', '68.512.001-2') t;
UPDATE MyOrb.MSGPA50 SET Saida = NULL, Viagem = NULL, HorInic = NULL, HorPart = NULL, Poltrona = NULL WHERE Id = 68511;
-- Every row carries its id, so that the demo's generated ids elsewhere stay as they are.
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id) VALUES (68501, 68501), (68502, 68502), (68503, 68503),
  (68504, 68504), (68505, 68505), (68506, 68506), (68507, 68507), (68508, 68508), (68509, 68509),
  (68510, 68510), (68511, 68511), (68512, 68512);
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (68501, 68502, 68501, 10), (68502, 68501, 68503, 2), (68503, 68507, 68506, 11), (68504, 68509, 68510, 2);
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (68501, 2, 'Venda', 1), (68502, 2, 'Venda', 0);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso) VALUES
  (68501, 68501, 68501, NULL),
  (68504, 68501, 68504, '35000000000000000000630030000685041000685041'),
  (68506, 68502, 68506, NULL), (68507, 68502, 68507, NULL);
INSERT INTO ZuPassagem.VendaItemStatus (Id, VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao) VALUES
  (68501, 'VendaItemBPe', 68501, 'confirmed', NOW() - INTERVAL 40 DAY);
INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, Seguradora) VALUES (68501, 68506, 4.50, 'Capemisa');
