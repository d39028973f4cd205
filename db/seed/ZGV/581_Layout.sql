-- The print template of the computerised ticket form of company 00001, model ABC, series 1 (the product
-- of 580_ImpressoEstoque.sql, found here by its codes): 58101, 20 fields for numbers 1 to 500, page
-- 600 x 800, 66 lines; and ticket 101 of that form (legacy record 58101) to print with it, line 1001 from
-- 0002 to 0005. The terminal's printer is the product's, from 580_.
INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP) VALUES (58101, 'Bilhete informatizado ABC', 600, 800, '66');
INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda, FonteTamanho, FonteNegrito, FonteItalico,
  FonteSublinhado, Imprimir, Prefixo, Sufixo, FormatarValor) VALUES
  (58101, 58101, 'Linha_Codigo', 10, 10, 8, 0, 0, 0, 1, 'Linha ', NULL, 0),
  (58102, 58101, 'Linha_Descricao', 10, 80, 8, 0, 0, 0, 1, NULL, NULL, 0),
  (58103, 58101, 'Origem_Descricao', 20, 10, 8, 0, 0, 0, 1, 'De: ', NULL, 0),
  (58104, 58101, 'Destino_Descricao', 20, 80, 8, 0, 0, 0, 1, 'Para: ', NULL, 0),
  (58105, 58101, 'DataViagem', 30, 10, 8, 1, 0, 0, 1, 'Data: ', NULL, 0),
  (58106, 58101, 'HorarioInicial', 30, 80, 8, 1, 0, 0, 1, 'Hora: ', NULL, 0),
  (58107, 58101, 'Poltrona', 30, 140, 10, 1, 0, 0, 1, 'Poltrona: ', NULL, 0),
  (58108, 58101, 'NomePassageiro', 40, 10, 8, 1, 0, 0, 1, 'Passageiro: ', NULL, 0),
  (58109, 58101, 'DocumentoPassageiro', 40, 120, 8, 0, 0, 0, 1, 'Doc.: ', NULL, 0),
  (58110, 58101, 'Tipo', 50, 10, 8, 0, 0, 0, 1, NULL, NULL, 0),
  (58111, 58101, 'BilheteDeEmbarque', 50, 80, 8, 0, 1, 0, 1, NULL, NULL, 0),
  (58112, 58101, 'ValorTarifa', 60, 10, 8, 0, 0, 0, 1, 'Tarifa R$ ', NULL, 1),
  (58113, 58101, 'ValorSeguro', 60, 80, 8, 0, 0, 0, 1, 'Seguro R$ ', NULL, 1),
  (58114, 58101, 'ValorPedagio', 70, 10, 8, 0, 0, 0, 1, 'Pedágio R$ ', NULL, 1),
  (58115, 58101, 'ValorOutros', 70, 80, 8, 0, 0, 0, 1, 'Taxa R$ ', NULL, 1),
  (58116, 58101, 'ValorTotal', 80, 10, 10, 1, 0, 0, 1, 'Total R$ ', NULL, 1),
  (58117, 58101, 'TipoPagamento', 80, 80, 8, 0, 0, 0, 1, 'Pagamento: ', NULL, 0),
  (58118, 58101, 'ICMS', 90, 10, 7, 0, 0, 0, 1, NULL, NULL, 0),
  (58119, 58101, 'DescricaoSAT', 100, 10, 7, 0, 0, 0, 1, NULL, NULL, 0),
  (58120, 58101, 'Sentido', 100, 80, 7, 0, 0, 1, 1, NULL, NULL, 0);
INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal)
SELECT 58101, Produto.Id, 58101, 1, 500
  FROM Produto
  JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa AND PessoaEmpresa.Codigo = '00001'
  JOIN ProdutoImpresso ON ProdutoImpresso.Produto_id = Produto.Id
  JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_id AND ModeloImpresso.Codigo = 'ABC'
  JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_id AND SerieImpresso.Codigo = '1'
 ORDER BY Produto.Id LIMIT 1;
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, Operador) VALUES
  (58101, '00001', '00001', '       ABC', '    1', '0000000101', '2027-03-01 09:30:00', '09:30:00', '2027-03-02',
   '2027-03-02', '1001', '1001', '1', '08:00:00', '08:00:00', '12', '0002', '0005', '0002', '0005', 85.50, 2.50, 5.00,
   0, 3.20, '0002', '01', 'N', '1', '3', 'Marta Demo', '12.345.678-9', 'SSP', '8001');
