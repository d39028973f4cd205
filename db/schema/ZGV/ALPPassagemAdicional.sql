-- Additional values of a voucher line.
CREATE TABLE ALPPassagemAdicional (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_ALPPassagemAdicional_Passagem (ALPPassagem_Id)
) ENGINE=InnoDB;
-- The kind of the additional charge (TipoAdicionalTarifa: 3 ferry, 4, 5 and 7 tolls).
ALTER TABLE ALPPassagemAdicional
  ADD COLUMN IF NOT EXISTS TipoAdicionalTarifa_Id INT NULL;
