-- A passenger quota of a contract's itinerary: the tickets a passenger may travel on it per month.
CREATE TABLE PassagemRequisitadaPassageiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PassagemRequisitadaItinerario_Id INT NOT NULL,
  Quantidade INT NOT NULL DEFAULT 0,
  KEY IX_PassagemRequisitadaPassageiro_Itinerario (PassagemRequisitadaItinerario_Id)
) ENGINE=InnoDB;
