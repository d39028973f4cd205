-- Situation history of a youth registration; the highest Id is the current situation.
CREATE TABLE PessoaJovemSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaJovem_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(30) NULL,
  Obs VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PessoaJovemSituacao_Jovem (PessoaJovem_Id)
) ENGINE=InnoDB;
