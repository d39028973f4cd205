-- Tickets of the ticket-satellite demo (ZGV/430_Satelites.sql), company 00001, line 1001, from agency 0002
-- to 0005: 95001 sold with a promotional fare, a cash discount of 9.50 (5 %) and an integrated toll of
-- 4.80; 95002 issued in its place (link of type 3), without components of its own yet.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, TipVenda, OperConf)
SELECT t.Id, '00001', '00001', '       BPE', '    1', LPAD(t.Id, 10, '0'), NOW(), CURTIME(),
       CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06',
       t.Poltrona, '0002', '0005', '0002', '0005', 189.90, 2.10, 6.50, 0, 4.80, 0, '0002', '0002', '01', t.Sit,
       'WAGNER SATELITE', '123456789', '1', '1234'
  FROM (SELECT 95001 AS Id, '35' AS Poltrona, 'S' AS Sit UNION ALL SELECT 95002, '36', 'N') t;
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor,
  DescontoPercentagem, ValorTotalPago) VALUES (95001, 'Promocional', 199.90, 189.90, 10.00, 5, 189.90);
INSERT INTO MSGPA50PedagioIntegrado (MSGPA50_Id, Valor) VALUES (95001, 4.80);
INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (95001, 95001, 95002, 3);
