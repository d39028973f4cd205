-- A web check-in of a voucher itinerary.
CREATE TABLE AlpPassagemCheckin (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagemItinerario_Id INT NOT NULL,
  DataHora DATETIME NULL,
  KEY IX_AlpPassagemCheckin_Itinerario (ALPPassagemItinerario_Id)
) ENGINE=InnoDB;
-- The itinerary (ALPPassagem) of the check-in, its moment and Status 1 once the check-in's sale is
-- confirmed.
ALTER TABLE AlpPassagemCheckin
  ALTER COLUMN ALPPassagemItinerario_Id SET DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ALPPassagem_Id INT NULL,
  ADD COLUMN IF NOT EXISTS DataHoraCheckIn DATETIME NULL,
  ADD COLUMN IF NOT EXISTS Status TINYINT(1) NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS IX_AlpPassagemCheckin_Passagem (ALPPassagem_Id);
