-- Situation history of a senior registration, append-only: the row with the highest Id is current.
CREATE TABLE PessoaIdosoSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaIdoso_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(30) NULL,
  Obs VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PessoaIdosoSituacao_Idoso (PessoaIdoso_Id)
) ENGINE=InnoDB;
