-- A vehicle type that a free pass allows.
CREATE TABLE PessoaPasseCategoria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  TipoVeiculo_Id INT NOT NULL,
  KEY IX_PessoaPasseCategoria_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
