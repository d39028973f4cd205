-- A use of a customer credit (PessoaCredito) to pay a voucher.
CREATE TABLE IF NOT EXISTS AlpPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaCredito_Id INT NULL,
  KEY IX_AlpPagamento_Credito (PessoaCredito_Id)
) ENGINE=InnoDB;
