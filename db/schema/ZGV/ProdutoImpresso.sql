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
-- NumeroInicial..NumeroFinal: the product's number range; BloquearVenda: the product may not be sold
-- on (1); NULL reads as 0.
ALTER TABLE ProdutoImpresso
  ADD COLUMN IF NOT EXISTS NumeroInicial INT NULL,
  ADD COLUMN IF NOT EXISTS NumeroFinal INT NULL,
  ADD COLUMN IF NOT EXISTS BloquearVenda TINYINT(1) NULL DEFAULT 0;
