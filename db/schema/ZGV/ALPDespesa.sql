-- Fee bands of an ALP: a total reaches every band whose ceiling (ValorTeto) is at or below it; the fee
-- is the highest ValorTaxa of the bands reached.
CREATE TABLE ALPDespesa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ValorTeto DECIMAL(18,4) NOT NULL,
  ValorTaxa DECIMAL(18,4) NOT NULL,
  KEY IX_ALPDespesa_Teto (ValorTeto)
) ENGINE=InnoDB;
