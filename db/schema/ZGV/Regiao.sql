-- Regions of the country (Norte, Sul, ...).
CREATE TABLE Regiao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
