-- Postal codes of a town.
CREATE TABLE LocalidadeCEP (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CEP VARCHAR(9) NOT NULL,
  Localidade_Id INT NOT NULL,
  KEY IX_LocalidadeCEP_Localidade (Localidade_Id)
) ENGINE=InnoDB;
