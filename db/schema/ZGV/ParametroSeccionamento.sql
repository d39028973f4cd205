-- Agencies a setting is restricted to (a setting without rows applies to every agency).
CREATE TABLE ParametroSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Parametro_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_ParametroSeccionamento_Parametro (Parametro_Id)
) ENGINE=InnoDB;
