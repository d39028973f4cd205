-- Run-time settings by name.
CREATE TABLE Parametro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(100) NOT NULL,
  Valor VARCHAR(2000) NULL,
  Arquivo MEDIUMBLOB NULL,
  UNIQUE KEY UK_Parametro_Nome (Nome)
) ENGINE=InnoDB;
