-- A state in which a free pass is valid.
CREATE TABLE PessoaPasseUF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  UF_Id INT NOT NULL,
  KEY IX_PessoaPasseUF_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
