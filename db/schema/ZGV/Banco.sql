-- Banks, by their clearing code.
CREATE TABLE Banco (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(5) NOT NULL,
  Nome VARCHAR(60) NOT NULL,
  UNIQUE KEY UK_Banco_Codigo (Codigo)
) ENGINE=InnoDB;
