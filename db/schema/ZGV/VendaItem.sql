-- The tickets of a sale issued on a printed form.
CREATE TABLE VendaItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_VendaItem_Venda (Venda_Id),
  KEY IX_VendaItem_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
