-- Status history of an online-channel sale item ("confirmed", "canceled", ...): VendaItem_Tipo names the
-- item table ("VendaItemBPe") and VendaItem_Id its row.
CREATE TABLE VendaItemStatus (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaItem_Tipo VARCHAR(30) NOT NULL,
  VendaItem_Id INT NOT NULL,
  Status VARCHAR(20) NOT NULL,
  DataHoraCriacao DATETIME NOT NULL,
  KEY IX_VendaItemStatus_Item (VendaItem_Tipo, VendaItem_Id)
) ENGINE=InnoDB;
