-- The kilometres of one stretch of a line's itinerary (ItinerarioLinha).
CREATE TABLE KmPisoTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ItinerarioLinha_Id INT NOT NULL,
  Km DECIMAL(10,2) NOT NULL DEFAULT 0,
  KEY IX_KmPisoTrecho_Itinerario (ItinerarioLinha_Id)
) ENGINE=InnoDB;
