-- The requisition behind a ticket line of a pre-paid voucher (ALPPassagem), with its requisitioned
-- itinerary (PassagemRequisitadaItinerario).
CREATE TABLE AlpRequisicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Requisicao_Id INT NOT NULL,
  AlpPassagem_Id INT NOT NULL,
  RequisitadaItinerario_Id INT NULL,
  KEY IX_AlpRequisicao_AlpPassagem (AlpPassagem_Id),
  KEY IX_AlpRequisicao_Requisicao (Requisicao_Id)
) ENGINE=InnoDB;
