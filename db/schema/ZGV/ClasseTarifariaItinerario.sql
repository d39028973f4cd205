-- The legs a fare class is limited to (none: every leg), matched in either direction.
CREATE TABLE ClasseTarifariaItinerario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ClasseTarifaria_Id INT NOT NULL,
  Seccionamento_Id_Inicial INT NOT NULL,
  Seccionamento_Id_Final INT NOT NULL,
  KEY IX_ClasseTarifariaItinerario_Classe (ClasseTarifaria_Id)
) ENGINE=InnoDB;
