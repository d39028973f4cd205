-- The tickets of a sale issued by a third party.
CREATE TABLE VendaItemTerceiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItemTerceiro_Venda (Venda_Id),
  KEY IX_VendaItemTerceiro_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
