-- Printed-form remittances from the administration (0001), company 00001:
--   product 62001 "RMS001" (model RMS, series 1): numbered ticket forms in indivisible packages of 50
--     (Embalagem 62001); forms 1 to 500 entered at 0001 (stock entry 62001, valid for a year);
--   agency remittances from 0001 to Tietê (0002): 62001 unconfirmed (1-50), 62002 confirmed (51-100 in
--     transit), 62003 received (101-150 now at 0002), 62004 reversed (151-200 back out of transit);
--   collector remittance 62001 from 0001 to Campinas (0003) for Tiago (801, code 8002): 201-250, confirmed,
--     the forms in transit with him, on trips 190 and 500;
--   agent remittance 62001 at 0001 from the agency's stock to Bruna (802, code 8003): 251-300, unconfirmed;
--   0001 keeps an inventory (SeccGeraInventarioEstoque).
INSERT INTO Embalagem (Id, Descricao, Divisivel, Quantidade) VALUES (62001, 'Bloco de 50', 0, 50);
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (62001, 'RMS', 'Bilhete de remessa');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado) VALUES
  (62001, 'RMS001', 'Bilhete de passagem em bloco', 62001, 1, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES (62001, 62001, 'Passagem', 'Normal', 0, 62001, 58001, 1, 500, 0);
INSERT INTO EntradaEstoque (Id, Seccionamento_Id, DataEntrada, HoraEntrada, Confirmada) VALUES
  (62001, 1, CURRENT_DATE - INTERVAL 30 DAY, '09:00:00', 1);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade) VALUES
  (62001, 62001, 62001, 1, 500, CURRENT_DATE + INTERVAL 365 DAY);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
SELECT 62000 + i, 62001, i, 1, 62001 FROM n;
INSERT INTO Parametro (Nome, Valor) VALUES ('SeccGeraInventarioEstoque', '0001');

INSERT INTO RemessaEstoque (Id, Lote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa, Confirmada,
  DataRecebimento, HoraRecebimento, Usuario_Id_Recebimento) VALUES
  (62001, 'L-001', 1, 2, CURRENT_DATE, '08:00:00', 0, NULL, NULL, NULL),
  (62002, 'L-002', 1, 2, CURRENT_DATE - INTERVAL 1 DAY, '09:00:00', 1, NULL, NULL, NULL),
  (62003, 'L-003', 1, 2, CURRENT_DATE - INTERVAL 3 DAY, '09:00:00', 1, CURRENT_DATE - INTERVAL 2 DAY, '14:00:00', 80),
  (62004, 'L-004', 1, 2, CURRENT_DATE - INTERVAL 5 DAY, '09:00:00', 1, NULL, NULL, NULL);
INSERT INTO RemessaEstoqueItem (Id, RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (62001, 62001, 62001, 1, 50), (62002, 62002, 62001, 51, 100), (62003, 62003, 62001, 101, 150),
  (62004, 62004, 62001, 151, 200);
INSERT INTO RemessaEstoqueItemRec (Id, RemessaEstoqueItem_Id, NumeroInicial, NumeroFinal) VALUES (62001, 62003, 101, 150);
INSERT INTO EstornoRemessaEstoque (Id, RemessaEstoque_Id, Usuario_Id, DataEstorno, HoraEstorno, Obs) VALUES
  (62001, 62004, 80, CURRENT_DATE - INTERVAL 4 DAY, '10:00:00', 'Lote enviado à agência errada');
UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Produto_Id = 62001 AND Numero BETWEEN 51 AND 100;
UPDATE ProdutoIndividual SET Seccionamento_Id = 2 WHERE Produto_Id = 62001 AND Numero BETWEEN 101 AND 150;

INSERT INTO RemessaEstoqueCob (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa,
  HoraRemessa, Confirmada) VALUES (62001, 1, 3, 801, CURRENT_DATE, '07:00:00', 1);
INSERT INTO RemessaEstoqueCobItem (Id, RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (62001, 62001, 62001, 201, 250);
INSERT INTO RemessaEstoqueCobViagem (Id, RemessaEstoqueCob_Id, Viagem_Id) VALUES (62001, 62001, 190), (62002, 62001, 500);
UPDATE ProdutoIndividual SET EmTransito = 1, Pessoa_Id_Funcionario = 801 WHERE Produto_Id = 62001 AND Numero BETWEEN 201 AND 250;

INSERT INTO RemessaEstoqueAgente (Id, Tipo, Seccionamento_Id, Pessoa_Id_AgenteOrigem, Pessoa_Id_AgenteDestino, DataRemessa,
  HoraRemessa, Confirmada) VALUES (62001, 'Transferencia', 1, NULL, 802, CURRENT_DATE, '10:00:00', 0);
INSERT INTO RemessaEstoqueAgenteItem (Id, RemessaEstoqueAgente_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (62001, 62001, 62001, 251, 300);
