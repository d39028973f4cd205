-- A card transaction of a voucher with its anti-fraud (ClearSale) status.
CREATE TABLE AlpTransacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  ClearSaleStatus VARCHAR(10) NULL,
  ClearSaleMensagem VARCHAR(255) NULL,
  CartaoNumero VARCHAR(30) NULL,
  KEY IX_AlpTransacao_ALP (ALP_Id)
) ENGINE=InnoDB;
