-- The printer a terminal (Seccionamentopdv) uses for a printed-form product.
CREATE TABLE ProdutoImpressora (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_Id INT NOT NULL,
  SeccionamentoPDV_Id INT NOT NULL,
  Impressora VARCHAR(100) NULL,
  KEY IX_ProdutoImpressora_Terminal (SeccionamentoPDV_Id, Produto_Id)
) ENGINE=InnoDB;
