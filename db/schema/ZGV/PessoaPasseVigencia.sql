-- Links a free pass to one of its validity periods. Vigencia_Id is filled by the server when the
-- period is written, so a client may send a new link without it.
CREATE TABLE PessoaPasseVigencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  Vigencia_Id INT NULL,
  KEY IX_PessoaPasseVigencia_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
