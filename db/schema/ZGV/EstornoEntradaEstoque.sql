-- A reversed stock entry: its ranges no longer count.
CREATE TABLE EstornoEntradaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  EntradaEstoque_Id INT NOT NULL,
  KEY IX_EstornoEntradaEstoque_Entrada (EntradaEstoque_Id)
) ENGINE=InnoDB;
