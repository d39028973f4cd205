-- An itinerary of a requisition (the trips the requisitioned tickets are issued for).
CREATE TABLE PassagemRequisitadaItinerario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Requisicao_Id INT NULL,
  KEY IX_PassagemRequisitadaItinerario_Requisicao (Requisicao_Id)
) ENGINE=InnoDB;
-- The contract price of a leg: contract, origin and destination agencies and the value.
ALTER TABLE PassagemRequisitadaItinerario
  ADD COLUMN IF NOT EXISTS Contrato_Id INT NULL,
  ADD COLUMN IF NOT EXISTS Seccionamento_id_Origem INT NULL,
  ADD COLUMN IF NOT EXISTS Seccionamento_id_Destino INT NULL,
  ADD COLUMN IF NOT EXISTS Valor DECIMAL(18,4) NULL,
  ADD KEY IF NOT EXISTS IX_PassagemRequisitadaItinerario_Contrato (Contrato_Id, Seccionamento_id_Origem, Seccionamento_id_Destino);
-- The vehicle type, the number of tickets the itinerary covers (0: unlimited) and whether it is a
-- partial leg.
ALTER TABLE PassagemRequisitadaItinerario
  ADD COLUMN IF NOT EXISTS TipoVeiculo_Id INT NULL,
  ADD COLUMN IF NOT EXISTS Quantidade INT NULL,
  ADD COLUMN IF NOT EXISTS Parcial TINYINT(1) NOT NULL DEFAULT 0;
