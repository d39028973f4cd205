-- The payments of a sale; Tipo "Carteira digital" is a payment from the customer's wallet.
CREATE TABLE VendaPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Tipo VARCHAR(40) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaPagamento_Venda (Venda_Id, Tipo)
) ENGINE=InnoDB;
