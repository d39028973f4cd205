-- The fee bands of a voucher: the fee ValorTaxa of the band up to ValorTeto.
CREATE TABLE ALPDespesa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ValorTeto DECIMAL(18,4) NOT NULL,
  ValorTaxa DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_ALPDespesa_Teto (ValorTeto)
) ENGINE=InnoDB;
