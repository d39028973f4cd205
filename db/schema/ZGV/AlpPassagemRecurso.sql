-- The boarding and alighting agencies of an ALP itinerary, one row per itinerary; an itinerary without
-- it matches no ticket.
CREATE TABLE AlpPassagemRecurso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AlpPassagem_Id INT NOT NULL,
  Seccionamento_Id_Embarque INT NULL,
  Seccionamento_Id_Desembarque INT NULL,
  UNIQUE KEY UX_AlpPassagemRecurso_Itinerario (AlpPassagem_Id)
) ENGINE=InnoDB;
