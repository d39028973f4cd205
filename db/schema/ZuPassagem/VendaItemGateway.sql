-- Sale items of the online channel paid through an outside payment gateway (VendaId is the sale).
CREATE TABLE VendaItemGateway (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaId INT NOT NULL,
  Gateway_Id INT NULL,
  KEY IX_VendaItemGateway_Venda (VendaId)
) ENGINE=InnoDB;
