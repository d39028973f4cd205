-- A use of a customer credit (PessoaCredito).
CREATE TABLE AlpPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaCredito_Id INT NOT NULL,
  KEY IX_AlpPagamento_PessoaCredito (PessoaCredito_Id)
) ENGINE=InnoDB;
