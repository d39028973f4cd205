-- Towns. FusoHorario: minutes between the town's local time and the standard time the database
-- keeps (NULL: none); invisible, so that inserts that list no columns keep their shape.
CREATE TABLE Localidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  UF_Id INT NULL,
  FusoHorario INT NULL INVISIBLE,
  KEY IX_Localidade_UF (UF_Id)
) ENGINE=InnoDB;
