-- The refund accounts of a person.
CREATE TABLE PessoaContaReembolso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  ContaReembolso_Id INT NOT NULL,
  UNIQUE KEY UX_PessoaContaReembolso (Pessoa_Id, ContaReembolso_Id),
  KEY IX_PessoaContaReembolso_Conta (ContaReembolso_Id)
) ENGINE=InnoDB;
