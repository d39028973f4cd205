-- Towns. FusoHorario: minutes between the town's local time and the standard time the database
-- keeps (NULL: none).
-- CodigoIBGE: the town's code with the statistics office.
CREATE TABLE Localidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  UF_Id INT NULL,
  FusoHorario INT NULL,
  CodigoIBGE VARCHAR(7) NULL,
  KEY IX_Localidade_UF (UF_Id)
) ENGINE=InnoDB;
