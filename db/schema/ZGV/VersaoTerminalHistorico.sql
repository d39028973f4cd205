-- The client versions each terminal reported, one row per terminal, system (2: the point of sale)
-- and version.
CREATE TABLE VersaoTerminalHistorico (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SeccionamentoPdv_Id INT NOT NULL,
  Sistema_Id INT NOT NULL,
  Versao VARCHAR(30) NULL,
  KEY IX_VersaoTerminalHistorico_Terminal (SeccionamentoPdv_Id, Sistema_Id)
) ENGINE=InnoDB;
