-- A stop (agency section) that a free pass allows; listing one stop of a state restricts the pass to
-- the listed stops of that state.
CREATE TABLE PessoaPasseSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_PessoaPasseSeccionamento_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
