-- Per ticket type: how many open free tickets a person may hold for one itinerary and in total.
CREATE TABLE TipoBilheteQtdMarcacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoBilhete_Id INT NOT NULL,
  QtdItinerario INT NOT NULL,
  QtdTotal INT NOT NULL,
  UNIQUE KEY UK_TipoBilheteQtdMarcacao_TipoBilhete (TipoBilhete_Id)
) ENGINE=InnoDB;
