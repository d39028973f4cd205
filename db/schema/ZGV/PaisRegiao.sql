-- Regions of a country that states belong to.
CREATE TABLE PaisRegiao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pais_Id INT NOT NULL,
  Nome VARCHAR(60) NULL
) ENGINE=InnoDB;
