-- Privacy log: one row per operation on a person's personal data, with the operator, the agency, the
-- system, the operation and a text of what changed (emptied when the registration is erased).
CREATE TABLE LogSistemaLGPD (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NULL,
  Usuario_Id INT NULL,
  Seccionamento_Id INT NULL,
  Sistema VARCHAR(30) NULL,
  Operacao VARCHAR(100) NULL,
  Texto TEXT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_LogSistemaLGPD_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
