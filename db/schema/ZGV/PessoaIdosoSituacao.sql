-- Situation history of a senior registration; the highest Id is the current situation.
CREATE TABLE PessoaIdosoSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaIdoso_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(30) NULL,
  Obs VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PessoaIdosoSituacao_Idoso (PessoaIdoso_Id)
) ENGINE=InnoDB;
