-- A line of a pre-paid voucher: how many tickets and their values.
CREATE TABLE ALPPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  Quantidade INT NOT NULL DEFAULT 0,
  Tarifa DECIMAL(18,4) NOT NULL DEFAULT 0,
  TaxaEmbarque DECIMAL(18,4) NOT NULL DEFAULT 0,
  Seguro DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_ALPPassagem_ALP (ALP_Id)
) ENGINE=InnoDB;
-- The leg of the itinerary (origin and destination agencies) and the trip whose fare was used.
ALTER TABLE ALPPassagem
  ADD COLUMN IF NOT EXISTS Seccionamento_Id_Origem INT NULL,
  ADD COLUMN IF NOT EXISTS Seccionamento_Id_Destino INT NULL,
  ADD COLUMN IF NOT EXISTS Viagem_Id INT NULL;
-- The intermediation (service) fee of the itinerary.
ALTER TABLE ALPPassagem
  ADD COLUMN IF NOT EXISTS IntermediacaoValor DECIMAL(18,4) NULL;
