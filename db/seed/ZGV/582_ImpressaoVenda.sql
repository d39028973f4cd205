-- The print data of a sale (TSMVendas.ImprimirVendaPassagemFormaPagamentoRateio):
--   sale 58201 of the Tietê agency (0002, id 2), confirmed, on the 08:00 trip of line 1001 (0002 x 0005)
--   in ten days:
--     MyOrb.MSGPA50 58201, BPE0002 series 1 number 58201, seat 11, Ana Rateio, fare 60.00;
--     MyOrb.MSGPA50 58202, BPE0002 series 1 number 58202, seat 12, Beto Rateio, fare 40.00;
--     paid with cash 50.00 and a Visa credit card 50.00 (two instalments), so that each payment is
--     apportioned 60/40 over the two BPe tickets;
--     MyOrb.MSGPA50 58203, a senior's free ticket printed on the computerised form of company 00001,
--       model "ABC", series "1", number 200 (the product and its template come with the printed-form
--       stock and layout seeds; without them the sale has no form item);
--   the parameter HabilitarCodigoBarraCatracaCuritiba off (the terminal boarding tickets of 0209).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('HabilitarCodigoBarraCatracaCuritiba', 'N');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro) VALUES
  (58201, 2, 'Venda', 1, CURRENT_DATE + INTERVAL '07:40' HOUR_MINUTE, CURRENT_DATE, '07:40:00');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, t.Bilhete, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE + INTERVAL 10 DAY,
  CURRENT_DATE + INTERVAL 10 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', t.Poltrona, '0002', '0005', '0002',
  '0005', t.Tarifa, 0, 0, 0, 0, '0002', '0002', t.Tipo, 'N', t.Nome, t.NumDoc, 'SSP', '07:40:00', '1', '8002'
FROM (SELECT 58201 AS Id, '   BPE0002' AS Modelo, '    1' AS Serie, '0000058201' AS Bilhete, '11' AS Poltrona,
             60.00 AS Tarifa, '01' AS Tipo, 'Ana Rateio' AS Nome, '58.201.001-1' AS NumDoc
      UNION ALL SELECT 58202, '   BPE0002', '    1', '0000058202', '12', 40.00, '01', 'Beto Rateio', '58.201.002-2'
      UNION ALL SELECT 58203, '       ABC', '    1', '0000000200', '13', 0, '11', 'Clara Formulário', '58.201.003-3') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, TarifaTipo, ICMSPercentagem, ICMSValor) VALUES
  (58201, 58201, 60.00, 'Normal', 12, 7.20), (58202, 58202, 40.00, 'Normal', 12, 4.80);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (58201, 58201, 58201), (58202, 58201, 58202);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES
  (58201, 58201, 'Dinheiro', 50.00), (58202, 58201, 'Cartão de crédito', 50.00);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, CartaoBandeira, Comprovante1Via,
  Comprovante2Via, AutorizacaoCodigo, ComprovanteNSU) VALUES
  (58201, 58202, 'Crédito', 2, 'Visa', 'VIA CLIENTE 58201', 'VIA LOJA 58201', 'A58201', '58201');

-- The form of number 200 of the computerised product 00001/ABC/1, used by this sale.
INSERT IGNORE INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id)
SELECT P.Id, 200, 2 FROM Produto P
  JOIN ProdutoImpresso PI ON PI.Produto_id = P.Id
  JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id AND M.Codigo = 'ABC'
  JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id AND S.Codigo = '1'
  JOIN PessoaEmpresa E ON E.Pessoa_Id = P.Pessoa_Id_Empresa AND E.Codigo = '00001'
 WHERE P.Tipo = 'Impresso' AND PI.Informatizado = 1
 ORDER BY P.Id LIMIT 1;
UPDATE ProdutoIndividual I
  JOIN ProdutoImpresso PI ON PI.Produto_id = I.Produto_Id
  JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id AND M.Codigo = 'ABC'
  JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id AND S.Codigo = '1'
   SET I.Utilizado = 1
 WHERE I.Numero = 200 AND PI.Informatizado = 1;
INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id)
SELECT 58203, 58201, 58203, I.Id FROM ProdutoIndividual I
  JOIN Produto P ON P.Id = I.Produto_Id AND P.Tipo = 'Impresso'
  JOIN ProdutoImpresso PI ON PI.Produto_id = P.Id AND PI.Informatizado = 1
  JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id AND M.Codigo = 'ABC'
  JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id AND S.Codigo = '1'
  JOIN PessoaEmpresa E ON E.Pessoa_Id = P.Pessoa_Id_Empresa AND E.Codigo = '00001'
 WHERE I.Numero = 200
 ORDER BY I.Id LIMIT 1;
