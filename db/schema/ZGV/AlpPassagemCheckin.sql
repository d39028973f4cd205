-- A web check-in of a voucher itinerary.
CREATE TABLE AlpPassagemCheckin (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagemItinerario_Id INT NOT NULL,
  DataHora DATETIME NULL,
  KEY IX_AlpPassagemCheckin_Itinerario (ALPPassagemItinerario_Id)
) ENGINE=InnoDB;
