-- The tickets of a sale issued on a fiscal printer.
CREATE TABLE VendaItemECF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItemECF_Venda (Venda_Id),
  KEY IX_VendaItemECF_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
