-- Links a free pass to one of its validity periods.
CREATE TABLE PessoaPasseVigencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  Vigencia_Id INT NOT NULL,
  KEY IX_PessoaPasseVigencia_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
