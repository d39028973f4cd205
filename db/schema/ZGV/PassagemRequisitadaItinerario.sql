-- An itinerary of a requisition (the trips the requisitioned tickets are issued for).
CREATE TABLE PassagemRequisitadaItinerario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Requisicao_Id INT NULL,
  KEY IX_PassagemRequisitadaItinerario_Requisicao (Requisicao_Id)
) ENGINE=InnoDB;
