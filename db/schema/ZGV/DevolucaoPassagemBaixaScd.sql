-- A refunded ticket written off at an agency (the stop and user that took it and the day).
CREATE TABLE DevolucaoPassagemBaixaScd (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolucaoPassagemItem_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  Usuario_Id INT NULL,
  DataBaixa DATE NULL,
  KEY IX_DevolucaoPassagemBaixaScd_Item (DevolucaoPassagemItem_Id)
) ENGINE=InnoDB;
-- The amount paid out, and at most one write-off per SCD voucher item: two payouts of one item at once
-- cannot both be recorded.
ALTER TABLE DevolucaoPassagemBaixaScd
  ADD COLUMN IF NOT EXISTS Valor DECIMAL(18,4) NULL,
  DROP INDEX IF EXISTS IX_DevolucaoPassagemBaixaScd_Item,
  ADD UNIQUE KEY IF NOT EXISTS UK_DevolucaoPassagemBaixaScd_Item (DevolucaoPassagemItem_Id);
