-- The lines a fare class is limited to (none: every line).
CREATE TABLE ClasseTarifariaLinha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ClasseTarifaria_Id INT NOT NULL,
  Linha_Id INT NOT NULL,
  KEY IX_ClasseTarifariaLinha_Classe (ClasseTarifaria_Id)
) ENGINE=InnoDB;
