-- The printer a terminal (Seccionamentopdv) prints a product's forms on.
CREATE TABLE ProdutoImpressora (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SeccionamentoPDV_Id INT NOT NULL,
  Produto_Id INT NULL,
  Impressora VARCHAR(100) NULL,
  KEY IX_ProdutoImpressora_Terminal (SeccionamentoPDV_Id, Produto_Id)
) ENGINE=InnoDB;
