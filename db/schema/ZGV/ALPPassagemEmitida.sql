-- The ticket issued on an itinerary of a pre-paid voucher (ALP).
CREATE TABLE ALPPassagemEmitida (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagemItinerario_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_ALPPassagemEmitida_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- The voucher line (ALPPassagem) the ticket was issued against.
ALTER TABLE ALPPassagemEmitida
  ADD COLUMN ALPPassagem_Id INT NULL;
