-- The PIX or wallet satellite of a card transaction record.
CREATE TABLE AcertoTEFPIX (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AcertoTEF_Id INT NOT NULL,
  CodigoAutorizacao VARCHAR(60) NULL,
  NSUComprovante VARCHAR(60) NULL,
  KEY IX_AcertoTEFPIX_AcertoTEF (AcertoTEF_Id)
) ENGINE=InnoDB;
