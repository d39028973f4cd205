-- The printed-form tickets of a sale (MSGPA50_Id) and the form used (ProdutoIndividual_Id).
CREATE TABLE VendaItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  ProdutoIndividual_Id INT NULL,
  KEY IX_VendaItem_Venda (Venda_Id),
  KEY IX_VendaItem_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
