-- Which sale payment spent a wallet item; a wallet payment writes one row naming the payment.
CREATE TABLE CarteiraDigitalItemVendaPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CarteiraDigitalItem_Id INT NOT NULL,
  VendaPagamento_Id INT NOT NULL,
  KEY IX_CarteiraDigitalItemVendaPagamento_Item (CarteiraDigitalItem_Id),
  KEY IX_CarteiraDigitalItemVendaPagamento_Pagamento (VendaPagamento_Id)
) ENGINE=InnoDB;
