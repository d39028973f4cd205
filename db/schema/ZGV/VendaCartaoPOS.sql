-- The POS card payment of a payment line of a sale.
CREATE TABLE VendaCartaoPOS (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CartaoPOS_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  Venda_Id INT NOT NULL,
  KEY IX_VendaCartaoPOS_Venda (Venda_Id)
) ENGINE=InnoDB;
