-- A refunded ticket of a refund, with the commission and route difference kept back.
CREATE TABLE DevolucaoPassagemItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolucaoPassagem_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  Comissao DECIMAL(18,4) NULL,
  DiferencaTrecho DECIMAL(18,4) NULL,
  KEY IX_DevolucaoPassagemItem_Devolucao (DevolucaoPassagem_Id)
) ENGINE=InnoDB;
-- What of the ticket goes back in cash and what as credit.
ALTER TABLE DevolucaoPassagemItem
  ADD COLUMN ValorDinheiro DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN ValorCredito DECIMAL(18,4) NOT NULL DEFAULT 0;
-- Whether the ticket goes back as credit and whether it was refunded out of time (NULL: no).
ALTER TABLE DevolucaoPassagemItem
  ADD COLUMN IF NOT EXISTS Credito TINYINT(1) NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS eForaDoPrazo TINYINT(1) NULL DEFAULT 0;
-- The cash-back share of the ticket and its SCD voucher identifier (NULL: no voucher). A ticket is in a
-- refund once; the ticket key serves the look-up of the live refunds of a ticket.
ALTER TABLE DevolucaoPassagemItem
  ADD COLUMN IF NOT EXISTS ValorCashback DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Identificador VARCHAR(40) NULL,
  ADD UNIQUE KEY IF NOT EXISTS UK_DevolucaoPassagemItem_Passagem (DevolucaoPassagem_Id, MSGPA50_Id),
  ADD KEY IF NOT EXISTS IX_DevolucaoPassagemItem_MSGPA50 (MSGPA50_Id);
-- What of the ticket goes back as cash-back (the receipts read it).
ALTER TABLE DevolucaoPassagemItem
  ADD COLUMN IF NOT EXISTS ValorCashback DECIMAL(18,4) NOT NULL DEFAULT 0;
-- SCD vouchers are looked up by their identifier.
ALTER TABLE DevolucaoPassagemItem
  ADD KEY IF NOT EXISTS IX_DevolucaoPassagemItem_Identificador (Identificador);
