-- The card settlement (AcertoTEF) of a voucher.
CREATE TABLE AlpAcertoTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  AcertoTEF_Id INT NOT NULL,
  KEY IX_AlpAcertoTEF_ALP (ALP_Id)
) ENGINE=InnoDB;
