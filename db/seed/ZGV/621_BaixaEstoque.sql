-- Stock write-offs at the administration (0001), company 00001:
--   product 62101 "BXS001" (model BXS, series 1): numbered ticket forms, no package; forms 1 to 100 at
--     0001; tickets were sold on forms 3 (type "07", its form used) and 7;
--   write-off 62101: a cancellation of 1-50, saved and not confirmed yet (over the sold and the unsold
--     numbers);
--   write-off 62102: form 60 lost, confirmed by Sandra (user 80) yesterday.
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (62101, 'BXS', 'Bilhete de baixa');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado) VALUES
  (62101, 'BXS001', 'Bilhete de passagem avulso', NULL, 1, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES (62101, 62101, 'Passagem', 'Normal', 0, 62101, 58001, 1, 100, 0);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)
SELECT 621000 + i, 62101, i, 1 FROM n;
UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Produto_Id = 62101 AND Numero = 3;
UPDATE ProdutoIndividual SET Extraviado = 1 WHERE Produto_Id = 62101 AND Numero = 60;
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, Hora, TipoBilh, SitBilh, Tarifa, CodAgExt, Operador) VALUES
  (62101, '00001', '       BXS', '    1', '0000000003', CURRENT_DATE, '09:00:00', '07', 'N', 45.5, '0001', '8003'),
  (62102, '00001', '       BXS', '    1', '0000000007', CURRENT_DATE, '09:10:00', '01', 'N', 45.5, '0001', '8003');

INSERT INTO BaixaEstoque (Id, Seccionamento_Id, DataBaixa, HoraBaixa, Confirmada, Motivo, Obs) VALUES
  (62101, 1, CURRENT_DATE, '10:00:00', 0, NULL, 'Talão molhado na enchente'),
  (62102, 1, CURRENT_DATE - INTERVAL 1 DAY, '16:00:00', 1, 'Extravio', 'Formulário perdido no malote');
INSERT INTO BaixaEstoqueItem (Id, BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (62101, 62101, 62101, 1, 50), (62102, 62102, 62101, 60, 60);
INSERT INTO Historico.Historico (Usuario, Entidade, Atributo, Chave, Operacao, Tipo, Valor, DataOperacao, HoraOperacao) VALUES
  (80, 'BaixaEstoque', 'Confirmada', 62102, 'Alteração', 1, '1', CURRENT_DATE - INTERVAL 1 DAY, '16:00:00');
