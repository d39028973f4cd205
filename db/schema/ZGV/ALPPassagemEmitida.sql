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
-- One row per ticket: the sale confirmation looks for the ticket before it links it. The itinerary is
-- written in both columns (the check-in readers join by ALPPassagemItinerario_Id).
ALTER TABLE ALPPassagemEmitida
  ALTER COLUMN ALPPassagemItinerario_Id SET DEFAULT 0,
  ADD UNIQUE KEY IF NOT EXISTS UX_ALPPassagemEmitida_Passagem (MSGPA50_Id);
