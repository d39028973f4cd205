-- A range of form numbers of one product written off by a BaixaEstoque (both ends included).
CREATE TABLE BaixaEstoqueItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  BaixaEstoque_Id INT NOT NULL,
  Produto_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_BaixaEstoqueItem_Baixa (BaixaEstoque_Id),
  KEY IX_BaixaEstoqueItem_Produto (Produto_Id, NumeroInicial)
) ENGINE=InnoDB;
