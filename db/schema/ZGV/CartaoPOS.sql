-- A payment on a POS card machine (its other columns are completed elsewhere).
CREATE TABLE CartaoPOS (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DataHoraRegistro DATETIME NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  NumeroAutorizacao VARCHAR(60) NULL
) ENGINE=InnoDB;
-- Tipo: 0 debit, any other value credit; NumeroDocumento: the slip's document number.
ALTER TABLE CartaoPOS
  ADD COLUMN IF NOT EXISTS Tipo INT NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS NumeroDocumento VARCHAR(30) NULL;
-- Completed by the agent after the sale: the company, the card network and the brand; a card with
-- all three NULL is pending.
ALTER TABLE CartaoPOS
  ADD COLUMN IF NOT EXISTS Empresa_Id INT NULL,
  ADD COLUMN IF NOT EXISTS RedeTEF_Id INT NULL,
  ADD COLUMN IF NOT EXISTS BandeiraTEF_Id INT NULL;
