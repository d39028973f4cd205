-- Countries.
-- Sigla is invisible so that rows written without a column list keep their two values.
CREATE TABLE Pais (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  Sigla VARCHAR(3) INVISIBLE NULL
) ENGINE=InnoDB;
