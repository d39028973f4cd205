-- ALP fee bands, the validity window of an ALP, and the pre-printed form (in stock at agency 2) of the
-- demo manual ALP 56005: company 00001, model "ALPM", series "1", number 5661.
INSERT INTO ALPDespesa (Id, ValorTeto, ValorTaxa) VALUES (56610, 0, 0), (56611, 100, 3.50), (56612, 300, 6.00),
  (56613, 1000, 12.00);
INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoValidadeALP', '90');
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (56610, 'ALPM', 'ALP manual');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (56610, '1', 'ALP manual');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, Numerado, ControlaEstoque) VALUES
  (56610, 'ALPM-00001', 'ALP manual', 1, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES
  (56610, 56610, 'Alp', 56610, 56610);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) VALUES (56610, 56610, 5661, 2);
INSERT INTO AlpManual (Id, Alp_Id, ProdutoIndividual_Id)
  SELECT 56610, 56005, 56610 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM AlpManual WHERE Alp_Id = 56005);
