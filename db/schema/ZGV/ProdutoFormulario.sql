-- The print template a printed-form product uses for its numbers from NumeroInicial to NumeroFinal
-- (both included); one product may use different templates for different ranges.
CREATE TABLE ProdutoFormulario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_Id INT NOT NULL,
  Formulario_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_ProdutoFormulario_Produto (Produto_Id, NumeroInicial, NumeroFinal)
) ENGINE=InnoDB;
