-- The reservation tickets and pass tickets of a sale (MSGPA50_Id: the legacy ticket record).
CREATE TABLE VendaItemReserva (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItemReserva_Passagem (MSGPA50_Id),
  KEY IX_VendaItemReserva_Venda (Venda_Id)
) ENGINE=InnoDB;
