-- The fiscal-printer tickets of a sale (MSGPA50_Id).
CREATE TABLE VendaItemECF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItemECF_Venda (Venda_Id),
  KEY IX_VendaItemECF_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
