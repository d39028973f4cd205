-- A discount on a voucher line, with the fare type it applies to.
CREATE TABLE ALPPassagemDesconto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  TipoTarifa VARCHAR(20) NULL,
  KEY IX_ALPPassagemDesconto_Passagem (ALPPassagem_Id)
) ENGINE=InnoDB;
-- The kind of the discount: "Efetivo", "Limite" (at most one row per itinerary, kept by the voucher
-- provider) or "Recurso" (several rows add up).
ALTER TABLE ALPPassagemDesconto
  ADD COLUMN IF NOT EXISTS Tipo VARCHAR(10) NULL;
