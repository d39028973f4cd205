-- One numbered pre-printed form of a product's stock; Utilizado is set once the form is used.
CREATE TABLE ProdutoIndividual (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_Id INT NOT NULL,
  Numero INT NOT NULL,
  Utilizado TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_ProdutoIndividual_Numero (Produto_Id, Numero)
) ENGINE=InnoDB;
