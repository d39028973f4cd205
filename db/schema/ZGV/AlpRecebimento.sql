-- The payment receipt of a phone-sale voucher: receipt code and card receipt text.
CREATE TABLE AlpRecebimento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  CodigoRecebimento VARCHAR(60) NULL,
  ComprovanteTEF TEXT NULL,
  KEY IX_AlpRecebimento_ALP (ALP_Id)
) ENGINE=InnoDB;
