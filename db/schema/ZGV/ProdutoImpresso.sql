-- The printed form (model and series) that a product is sold on.
CREATE TABLE ProdutoImpresso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_id INT NOT NULL,
  Tipo VARCHAR(20) NULL,
  ModeloImpresso_id INT NOT NULL,
  SerieImpresso_id INT NOT NULL,
  KEY IX_ProdutoImpresso_Produto (Produto_id)
) ENGINE=InnoDB;
-- SubTipo: "Normal", "Cortesia", "Deficiente", ... Informatizado: numbers issued by the system rather
-- than pre-printed.
ALTER TABLE ProdutoImpresso
  ADD COLUMN SubTipo VARCHAR(20) NULL,
  ADD COLUMN Informatizado TINYINT(1) NOT NULL DEFAULT 0;
