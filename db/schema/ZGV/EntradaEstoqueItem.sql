-- A number range of one product entered with a stock entry; its forms are expired from DataValidade on.
CREATE TABLE EntradaEstoqueItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  EntradaEstoque_Id INT NOT NULL,
  Produto_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  DataValidade DATE NULL,
  KEY IX_EntradaEstoqueItem_Produto (Produto_Id, NumeroInicial, NumeroFinal),
  KEY IX_EntradaEstoqueItem_Entrada (EntradaEstoque_Id)
) ENGINE=InnoDB;
