-- The vouchers of the sale waiting for its confirmation (db/seed/ZGV/298_ConfirmacaoVenda.sql): 84000..84002
-- of sale 84000 at agency 0002, line 1001 to 0005 tomorrow, 89.90 + 4.50 boarding fee each, with their
-- complements (ICMS 0.6 % and other taxes 3.65 % of the ticket total).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, Seguro, Pedagio, CodAgExt, Agencia, TipoBilh,
  SitBilh, NomePass, NumDoc)
VALUES
  (84000, '00001', '00001', '   VOUCHER', '    1', '0000084000', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '21', '0002', '0005', '0002', '0005',
   89.90, 4.50, 0, 0, '0002', '0002', '01', 'N', 'MARCOS PEREIRA', '12.345.678-9'),
  (84001, '00001', '00001', '   VOUCHER', '    1', '0000084001', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '22', '0002', '0005', '0002', '0005',
   89.90, 4.50, 0, 0, '0002', '0002', '01', 'N', 'ANA PEREIRA', '23.456.789-1'),
  (84002, '00001', '00001', '   VOUCHER', '    1', '0000084002', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '23', '0002', '0005', '0002', '0005',
   89.90, 4.50, 0, 0, '0002', '0002', '01', 'N', 'JOAO PEREIRA', '34.567.890-2');
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, ValorTotalPago, ICMSValor, ICMSPercentagem,
  OutrosTributosValor)
VALUES
  (84000, 89.90, 89.90, 94.40, 0.57, 0.6, 3.45),
  (84001, 89.90, 89.90, 94.40, 0.57, 0.6, 3.45),
  (84002, 89.90, 89.90, 94.40, 0.57, 0.6, 3.45);
