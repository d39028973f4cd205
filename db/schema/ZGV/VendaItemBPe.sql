-- The tickets of a sale that carry an electronic ticket (BPe).
CREATE TABLE VendaItemBPe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItemBPe_Passagem (MSGPA50_Id),
  KEY IX_VendaItemBPe_Venda (Venda_Id)
) ENGINE=InnoDB;
-- The authorisation protocol and the access key of the electronic ticket (NULL until authorised).
ALTER TABLE VendaItemBPe
  ADD COLUMN Protocolo VARCHAR(60) NULL,
  ADD COLUMN ChaveAcesso VARCHAR(60) NULL;
