-- The printed form (model and series) that a product is sold on.
CREATE TABLE ProdutoImpresso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_id INT NOT NULL,
  Tipo VARCHAR(20) NULL,
  ModeloImpresso_id INT NOT NULL,
  SerieImpresso_id INT NOT NULL,
  KEY IX_ProdutoImpresso_Produto (Produto_id)
) ENGINE=InnoDB;
