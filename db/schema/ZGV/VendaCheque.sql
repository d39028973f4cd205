-- The cheque of a payment line of a sale.
CREATE TABLE VendaCheque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Cheque_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  Venda_Id INT NOT NULL,
  KEY IX_VendaCheque_Venda (Venda_Id)
) ENGINE=InnoDB;
