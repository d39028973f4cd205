-- The fiscal-printer tickets of a sale (MSGPA50_Id).
CREATE TABLE VendaItemECF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItemECF_Venda (Venda_Id),
  KEY IX_VendaItemECF_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- The fiscal coupon of the item: its counters (COO, CCF), the printer's number, and COOCancelado once
-- the coupon was cancelled.
ALTER TABLE VendaItemECF
  ADD COLUMN IF NOT EXISTS COO INT NULL,
  ADD COLUMN IF NOT EXISTS CCF INT NULL,
  ADD COLUMN IF NOT EXISTS NumeroECF VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS COOCancelado INT NULL;
