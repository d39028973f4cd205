-- One use of a coupon by a ticket (MyOrb.MSGPA50), written with the ticket's discount receipt.
CREATE TABLE CupomDescontoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CupomDesconto_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  Pessoa_Id INT NULL,
  DataHoraRegistro DATETIME NULL,
  KEY IX_CupomDescontoItem_Cupom (CupomDesconto_Id),
  KEY IX_CupomDescontoItem_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- The discount the coupon gave the ticket.
ALTER TABLE CupomDescontoItem
  ADD COLUMN IF NOT EXISTS Valor DECIMAL(18,4) NULL;
