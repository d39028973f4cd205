-- Kilometre mark and running time from the line's start of each stop of a route, per direction
-- ("Ida" outbound, "Volta" return).
CREATE TABLE LinhaKmTempo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ItinerarioLinhaRota_Id INT NOT NULL,
  ComplementoRota_Id INT NOT NULL,
  Sentido VARCHAR(5) NOT NULL,
  KmPercurso DECIMAL(10,2) NOT NULL DEFAULT 0,
  TempoPercurso INT NOT NULL DEFAULT 0,
  KEY IX_LinhaKmTempo_Rota (ItinerarioLinhaRota_Id, Sentido, ComplementoRota_Id)
) ENGINE=InnoDB;
