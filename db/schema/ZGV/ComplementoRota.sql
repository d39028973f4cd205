-- A stop that routes pass through (the agency at that stop).
CREATE TABLE ComplementoRota (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Rota_Id INT NULL,
  KEY IX_ComplementoRota_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
