-- Which point-of-sale session is active on which server instance.
CREATE TABLE ControleSessaoDatasnap (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NULL,
  SeccionamentoPdv_Id INT NULL,
  Usuario_Id INT NULL,
  Sessao VARCHAR(30) NOT NULL,
  Servidor VARCHAR(64) NOT NULL,
  Situacao VARCHAR(10) NOT NULL,
  DataHoraInicioSessao TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  DataHoraTerminoSessao DATETIME NULL,
  KEY IX_ControleSessaoDatasnap_Sessao (Sessao),
  KEY IX_ControleSessaoDatasnap_Servidor (Servidor, Situacao)
) ENGINE=InnoDB;
