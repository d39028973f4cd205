-- The single-ticket print data, the discount receipt, the reprint, the print data by card settlement and
-- the tourism voucher (TSMVendas):
--   sale 61001 of the Tietê agency (0002, São Paulo/SP), confirmed, sold by Tereza (F601): two tickets on
--     the computerised form of company 00001, model "ABC", series "1" (the product of
--     580_ImpressoEstoque.sql, its template of 581_Layout.sql), numbers 301 and 302, line 1001 from 0002
--     to 0005 in ten days, fare 85.50 each; ticket 301 has an effective discount of 8.55 recorded on
--     5 March 2024; paid 162.45 in cash;
--   sale 61010 of 0002, confirmed: BPe tickets 61011 (60.00) and 61012 (40.00) settled on two plans,
--     cash 50.00 (plan 10) and a Visa credit card 50.00 in three instalments (plan 14, card settlement
--     61012);
--   sale 61020 of 0002, confirmed, sold by Tereza, no customer: two tourism vouchers of company 00002
--     (Korvane Turismo) on the 14:30 trip from 0002 to 0006 in ten days, seats 21 and 22, category 04
--     (leito), 120.00 each, the second with a discount of 20.00.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro, Pessoa_Id_Vendedor,
  Usuarios_Id) VALUES
  (61001, 2, 'Venda', 1, CURRENT_DATE + INTERVAL '07:50' HOUR_MINUTE, CURRENT_DATE, '07:50:00', 60001, 60001),
  (61010, 2, 'Venda', 1, CURRENT_DATE + INTERVAL '07:55' HOUR_MINUTE, CURRENT_DATE, '07:55:00', 60001, 60001),
  (61020, 2, 'Venda', 1, CURRENT_DATE + INTERVAL '08:05' HOUR_MINUTE, CURRENT_DATE, '08:05:00', 60001, 60001);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Hora, TipVenda, Operador)
SELECT t.Id, t.Empresa, t.Empresa, t.Modelo, t.Serie, t.Bilhete, CURRENT_DATE, CURRENT_DATE,
  CURRENT_DATE + INTERVAL 10 DAY, CURRENT_DATE + INTERVAL 10 DAY, '1001', '1001', '1', t.Hora, t.Hora, t.Categ,
  t.Poltrona, '0002', t.Destino, '0002', t.Destino, t.Tarifa, 0, 0, 0, 0, '0002', '0002', '01', 'N', t.Nome, t.NumDoc,
  'SSP', '11 95555-0610', '07:50:00', '1', 'SAT601'
FROM (SELECT 61001 AS Id, '00001' AS Empresa, '       ABC' AS Modelo, '    1' AS Serie, '0000000301' AS Bilhete,
             '08:00:00' AS Hora, '06' AS Categ, '31' AS Poltrona, '0005' AS Destino, 85.50 AS Tarifa,
             'Davi Formulário' AS Nome, '61.001.001-1' AS NumDoc
      UNION ALL SELECT 61002, '00001', '       ABC', '    1', '0000000302', '08:00:00', '06', '32', '0005', 85.50,
             'Elisa Formulário', '61.001.002-2'
      UNION ALL SELECT 61011, '00001', '   BPE0002', '    1', '0000061011', '08:00:00', '06', '33', '0005', 60.00,
             'Fábio Acerto', '61.010.001-1'
      UNION ALL SELECT 61012, '00001', '   BPE0002', '    1', '0000061012', '08:00:00', '06', '34', '0005', 40.00,
             'Gina Acerto', '61.010.002-2'
      UNION ALL SELECT 61021, '00002', '   TURISMO', '    1', '0000061021', '14:30:00', '04', '21', '0006', 120.00,
             'Hugo Turismo', '61.020.001-1'
      UNION ALL SELECT 61022, '00002', '   TURISMO', '    1', '0000061022', '14:30:00', '04', '22', '0006', 120.00,
             'Iara Turismo', '61.020.002-2') t;

-- Sale 61001: the forms 301 and 302 of the computerised product 00001/ABC/1, used by this sale.
INSERT IGNORE INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Utilizado)
SELECT P.Id, n.Numero, 2, 1 FROM Produto P
  JOIN ProdutoImpresso PI ON PI.Produto_id = P.Id AND PI.Informatizado = 1
  JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id AND M.Codigo = 'ABC'
  JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id AND S.Codigo = '1'
  JOIN PessoaEmpresa E ON E.Pessoa_Id = P.Pessoa_Id_Empresa AND E.Codigo = '00001'
  JOIN (SELECT 301 AS Numero UNION ALL SELECT 302) n
 WHERE P.Tipo = 'Impresso';
INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id)
SELECT 61000 + (I.Numero - 300), 61001, 61000 + (I.Numero - 300), MIN(I.Id) FROM ProdutoIndividual I
  JOIN Produto P ON P.Id = I.Produto_Id AND P.Tipo = 'Impresso'
  JOIN ProdutoImpresso PI ON PI.Produto_id = P.Id AND PI.Informatizado = 1
  JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id AND M.Codigo = 'ABC'
  JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id AND S.Codigo = '1'
  JOIN PessoaEmpresa E ON E.Pessoa_Id = P.Pessoa_Id_Empresa AND E.Codigo = '00001'
 WHERE I.Numero IN (301, 302)
 GROUP BY I.Numero;
INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, DataGravacao, HoraGravacao) VALUES
  (61001, '0002', 'SAT601', '2024-03-05', '07:50:00');
INSERT INTO MyOrb.DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (61001, 61001, '00001', 'ABC', '1', '0000000301', 'Efetivo', 8.55);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (61001, 61001, 'Dinheiro', 162.45);

-- Sale 61010: two BPe tickets settled on two plans.
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (61011, 61010, 61011), (61012, 61010, 61012);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago) VALUES (61011, 10, 50.00, 50.00), (61012, 14, 50.00, 50.00);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (61011, 61010, 61011), (61012, 61010, 61012);
INSERT INTO AcertoTEF (Id, TipoCartao, BandeiraTEF_Id, NSU, CodigoAutorizacao, NSUComprovante, QtdParcela,
  Comprovante1Via, Comprovante2Via, Valor, Venda_Id, DataRegistro, HoraRegistro) VALUES
  (61012, 1, 1, '610120', 'A61012', '610121', 3, 'VIA CLIENTE 61012', 'VIA LOJA 61012', 50.00, 61010, CURRENT_DATE,
   '07:55:00');
INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (61012, 61012, 61012);

-- Sale 61020: the tourism vouchers.
INSERT INTO VendaItemTerceiro (Id, Venda_Id, MSGPA50_Id) VALUES (61021, 61020, 61021), (61022, 61020, 61022);
INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, DataGravacao, HoraGravacao) VALUES
  (61022, '0002', 'SAT601', CURRENT_DATE, '08:05:00');
INSERT INTO MyOrb.DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (61022, 61022, '00002', 'TURISMO', '1', '0000061022', 'Autorizado', 20.00);
