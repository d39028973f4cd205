-- Situation history of a person, append-only: the row with the highest Id is the current situation.
CREATE TABLE PessoaSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NULL,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Situacao VARCHAR(30) NULL,
  DataSituacao DATE NULL,
  HoraSituacao TIME NULL,
  Obs VARCHAR(200) NULL,
  Sistema VARCHAR(10) NULL,
  KEY IX_PessoaSituacao_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
