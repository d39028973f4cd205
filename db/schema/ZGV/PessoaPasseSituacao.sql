-- Situation history of a free pass, append-only: the row with the highest Id is the current situation.
CREATE TABLE PessoaPasseSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  Situacao CHAR(9) NULL,
  Obs VARCHAR(200) NULL,
  DataOperacao DATE NULL,
  HoraOperacao TIME NULL,
  Usuario_Id INT NULL,
  KEY IX_PessoaPasseSituacao_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
