-- Tickets to move to another trip at the Tietê agency (0002), sold yesterday by Tereza (60001,
-- caixa.tiete) on the 08:00 trip 121 of the day after tomorrow, line 1001 (company 00001, category
-- 06; tomorrow's trip 111 is all but full). The point of sale marks the new seat first (exemplos/transferir-passagem.sh marks it on tomorrow's 22:00 trip
-- 112, category 02, and sends the move). Ids 67300 to 67349.
--
--   Sale 67300, confirmed, paid 237.77 in cash (VendaPagamento 67300):
--     ticket 67300, fiscal-printer ECF series 1 number 67300, seat 41, Helena Duarte, the double-deck
--       fare 172.77 (080_Tarifas.sql; the 22:00 executive one is 148.94);
--     her daughter's ticket 67301 (ECF number 67301, seat 41 with her: a child link, Tipo 2), Lia
--       Duarte, fare 65.00.
--   Sale 67302, confirmed, paid 176.37: ticket 67302 (ECF number 67302, seat 42, Otávio Brandão, fare
--     172.77) with its travel-insurance voucher 67303 (VOUCHER series 2 number 67303, "27", 3.60),
--     linked to it (Tipo 11): a transfer refuses it, a re-marking takes it.
--   Sale 67304, confirmed, paid 119.15: ticket 67304 (ECF number 67304, seat 44, Caio Mendes) at the
--     conventional fare 119.15, below the executive trip's floor: a transfer refuses it.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro, Pessoa_Id_Cliente,
  Pessoa_Id_Vendedor) VALUES
  (67300, 2, 'Venda', 1, NOW() - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '11:00:00', 1, 60001),
  (67302, 2, 'Venda', 1, NOW() - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '11:10:00', 1, 60001),
  (67304, 2, 'Venda', 1, NOW() - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '11:20:00', 1, 60001);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES
  (67300, 67300, 'Dinheiro', 237.77), (67302, 67302, 'Dinheiro', 176.37),
  (67304, 67304, 'Dinheiro', 119.15);

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, OperConf)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, LPAD(t.Id, 10, '0'), CURRENT_DATE - INTERVAL 1 DAY,
  CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '1',
  '08:00:00', '08:00:00', '06', t.Poltrona, '0002', '0005', '0002', '0005', t.Tarifa, 0, 0, 0, 0, '0002', '0002',
  t.TipoBilh, 'N', t.Nome, t.NumDoc, 'SSP', '11:00:00', '1', 'SAT601', 'SAT601'
FROM (SELECT 67300 AS Id, '       ECF' AS Modelo, '    1' AS Serie, '41' AS Poltrona, 172.77 AS Tarifa, '01' AS TipoBilh,
             'Helena Duarte' AS Nome, '67.300.001-1' AS NumDoc
      UNION ALL SELECT 67301, '       ECF', '    1', '41', 65.00, '02', 'Lia Duarte', '67.301.001-1'
      UNION ALL SELECT 67302, '       ECF', '    1', '42', 172.77, '01', 'Otávio Brandão', '67.302.001-1'
      UNION ALL SELECT 67303, '   VOUCHER', '    2', '42', 3.60, '27', 'Otávio Brandão', '67.302.001-1'
      UNION ALL SELECT 67304, '       ECF', '    1', '44', 119.15, '01', 'Caio Mendes', '67.304.001-1') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, ValorTotalPago, Pessoa_Id, Passageiro_Id, Viagem_Id)
VALUES
  (67300, 67300, 172.77, 172.77, 1, 0, 121), (67301, 67301, 65.00, 65.00, 1, 0, 121),
  (67302, 67302, 172.77, 172.77, 1, 0, 121), (67303, 67303, 3.60, 3.60, 1, 0, 121),
  (67304, 67304, 119.15, 119.15, 1, 0, 121);
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (67300, 67300, 67301, 2), (67302, 67302, 67303, 11);
INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (67300, 67300), (67300, 67301), (67302, 67302),
  (67304, 67304);
