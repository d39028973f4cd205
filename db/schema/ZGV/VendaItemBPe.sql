-- The tickets of a sale that carry an electronic ticket (BPe) or a voucher. The row's Id is the id the
-- ticket is sent to the BPe service under; the outcome columns are the service's own.
CREATE TABLE VendaItemBPe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IDXVendaItemBPe_MSGPA50 (MSGPA50_Id),
  KEY IX_VendaItemBPe_Venda (Venda_Id)
) ENGINE=InnoDB;
-- The authorisation protocol and the access key of the electronic ticket (NULL until authorised).
ALTER TABLE VendaItemBPe
  ADD COLUMN Protocolo VARCHAR(60) NULL,
  ADD COLUMN ChaveAcesso VARCHAR(60) NULL;
-- What the BPe service reports about the document (it writes these columns itself; this system
-- reads and clears them): authorisation and contingency times, the processed marker (only NULL or
-- not is ever tested), the event type; and the access key the sales module records (ChaveAcessoZGV).
-- A row is emitted when ChaveAcesso is set and Protocolo or DataHoraContingencia is.
ALTER TABLE VendaItemBPe
  ADD COLUMN IF NOT EXISTS DataHoraAutorizacao DATETIME NULL,
  ADD COLUMN IF NOT EXISTS DataHoraContingencia DATETIME NULL,
  ADD COLUMN IF NOT EXISTS Processado TINYINT NULL,
  ADD COLUMN IF NOT EXISTS TipoEvento INT NULL,
  ADD COLUMN IF NOT EXISTS ChaveAcessoZGV VARCHAR(60) NULL;
