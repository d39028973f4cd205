-- One import of a collector's on-board sales, for the trip (Viagem_Id) they were made on.
CREATE TABLE Importacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NULL,
  DataHoraRegistro DATETIME NULL,
  KEY IX_Importacao_Viagem (Viagem_Id)
) ENGINE=InnoDB;
