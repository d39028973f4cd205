-- Printed-form stock at the Tietê agency (0002), company 00001:
--   product 58001, model ABC, series 1: the computerised ticket form (numbers 1 to 500), forms 1 to 20
--     held by the agency, printed at terminal TIETE-G01 on "EPSON TM-T20";
--   product 58002, model BPM, series 1: a pre-printed ticket form (numbers 1 to 100): forms 1 to 5
--     free at 0002, 6 in transit, 7 cancelled, 8 held by Campinas (0003), 91 of a range entered with
--     validity today (so expired from this morning on);
--   product 58003, model BLQ, series 1: a ticket form blocked for sale.
-- Products entered before forms had a kind (Produto.Tipo NULL) become printed forms when they have a
-- printed-form row, so the form check finds them.
UPDATE Produto SET Tipo = 'Impresso'
 WHERE Tipo IS NULL AND Id IN (SELECT ProdutoImpresso.Produto_id FROM ProdutoImpresso);

INSERT INTO Embalagem (Id, Descricao, Divisivel, Quantidade) VALUES (58001, 'Bloco de 50', 1, 50);
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES
  (58001, 'ABC', 'Bilhete informatizado'), (58002, 'BPM', 'Bilhete pré-impresso'), (58003, 'BLQ', 'Bilhete bloqueado');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (58001, '1', 'Série 1');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado) VALUES
  (58001, 'ABC00001', 'Bilhete de passagem informatizado', NULL, 1, 'Impresso', 1, 1),
  (58002, 'BPM00001', 'Bilhete de passagem pré-impresso', 58001, 1, 'Impresso', 1, 1),
  (58003, 'BLQ00001', 'Bilhete de passagem bloqueado', 58001, 1, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES
  (58001, 58001, 'Passagem', 'Normal', 1, 58001, 58001, 1, 500, 0),
  (58002, 58002, 'Passagem', 'Normal', 0, 58002, 58001, 1, 100, 0),
  (58003, 58003, 'Passagem', 'Normal', 0, 58003, 58001, 1, 100, 1);

INSERT INTO EntradaEstoque (Id, Seccionamento_Id, DataEntrada, HoraEntrada, Confirmada) VALUES
  (58001, 2, CURRENT_DATE - INTERVAL 10 DAY, '09:00:00', 1),
  (58002, 2, CURRENT_DATE - INTERVAL 10 DAY, '09:10:00', 1),
  (58003, 2, CURRENT_DATE - INTERVAL 10 DAY, '09:20:00', 1);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade) VALUES
  (58001, 58001, 58001, 1, 500, NULL),
  (58002, 58002, 58002, 1, 90, NULL),
  (58003, 58003, 58002, 91, 100, CURRENT_DATE);

INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id, EmTransito, Cancelado)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT 58000 + i, 58001, i, 2, 58001, 0, 0 FROM n;
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id, EmTransito, Cancelado) VALUES
  (58101, 58002, 1, 2, 58002, 0, 0), (58102, 58002, 2, 2, 58002, 0, 0), (58103, 58002, 3, 2, 58002, 0, 0),
  (58104, 58002, 4, 2, 58002, 0, 0), (58105, 58002, 5, 2, 58002, 0, 0),
  (58106, 58002, 6, 2, 58002, 1, 0),
  (58107, 58002, 7, 2, 58002, 0, 1),
  (58108, 58002, 8, 3, 58002, 0, 0),
  (58191, 58002, 91, 2, 58003, 0, 0);

INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES
  (58001, 60001, 58001, 'EPSON TM-T20'), (58002, 60001, 58002, 'ELGIN i9');
