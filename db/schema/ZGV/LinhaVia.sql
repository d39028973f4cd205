-- The intermediate stops a line is announced by, for schedules without their own.
CREATE TABLE LinhaVia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_LinhaVia_Linha (Linha_Id)
) ENGINE=InnoDB;
