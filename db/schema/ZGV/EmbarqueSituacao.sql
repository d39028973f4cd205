-- The situation history of a boarding, append-only: the row with the highest Id is the current one.
CREATE TABLE EmbarqueSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Embarque_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(40) NULL,
  Obs VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NULL,
  KEY IX_EmbarqueSituacao_Embarque (Embarque_Id)
) ENGINE=InnoDB;
