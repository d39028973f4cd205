-- An ALP itinerary handed over to the other ticketing system: it no longer counts as pending.
CREATE TABLE ALPPassagemViarota (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagem_Id INT NOT NULL,
  KEY IX_ALPPassagemViarota_Itinerario (ALPPassagem_Id)
) ENGINE=InnoDB;
