-- Authorization of a terminal, written by the back office: the newest row counts ("Ativo"
-- authorizes). ChaveSistema is the SHA-256 digest (64 lower-case hexadecimal characters) of the
-- row's terminal, situation, user and time with the installation's salt, which proves the row genuine.
CREATE TABLE SeccionamentoPdvSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SeccionamentoPdv_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(20) NOT NULL,
  ChaveSistema CHAR(64) NULL,
  DataHoraRegistro DATETIME(3) NOT NULL,
  KEY IX_SeccionamentoPdvSituacao_Terminal (SeccionamentoPdv_Id, DataHoraRegistro)
) ENGINE=InnoDB;
