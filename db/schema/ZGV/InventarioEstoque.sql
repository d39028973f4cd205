-- The inventory movements of numbered forms at agencies that keep an inventory (parameter
-- SeccGeraInventarioEstoque): one row per range leaving ("Saída") or coming back ("Entrada"),
-- recorded by Proc_ProdutoInventario.
CREATE TABLE InventarioEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Tipo VARCHAR(10) NOT NULL,
  Seccionamento_Id INT NOT NULL,
  Produto_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  Quantidade INT NOT NULL,
  DataRegistro DATE NOT NULL,
  HoraRegistro TIME NOT NULL,
  KEY IX_InventarioEstoque_Seccionamento (Seccionamento_Id, Produto_Id)
) ENGINE=InnoDB;
