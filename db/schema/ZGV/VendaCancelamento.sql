-- The cancellation of a sale.
CREATE TABLE VendaCancelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  DataHora DATETIME NULL,
  KEY IX_VendaCancelamento_Venda (Venda_Id)
) ENGINE=InnoDB;
