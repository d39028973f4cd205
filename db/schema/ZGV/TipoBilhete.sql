-- Ticket types by their two-digit code.
CREATE TABLE TipoBilhete (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(2) NOT NULL,
  Descricao VARCHAR(60) NOT NULL,
  UNIQUE KEY UK_TipoBilhete_Codigo (Codigo)
) ENGINE=InnoDB;
-- The discount type the electronic ticket (BPe) declares for a ticket of this type.
ALTER TABLE TipoBilhete
  ADD COLUMN IF NOT EXISTS TipoDescontoBPe VARCHAR(10) NULL;
-- Whether a ticket of this type may not be transferred to another passenger (1); NULL reads as 0.
ALTER TABLE TipoBilhete
  ADD COLUMN IF NOT EXISTS Intransferivel TINYINT(1) NULL;
-- The BPe operation type of tickets of this type (the document's tpOperacao code).
ALTER TABLE TipoBilhete
  ADD COLUMN IF NOT EXISTS TipoOperacaoBPe VARCHAR(10) NULL;
-- The classification the point of sale groups ticket types by on sale.
ALTER TABLE TipoBilhete
  ADD COLUMN IF NOT EXISTS Classificacao VARCHAR(30) NULL;
