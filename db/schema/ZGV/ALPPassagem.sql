-- A line of a pre-paid voucher: how many tickets and their values.
CREATE TABLE ALPPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  Quantidade INT NOT NULL DEFAULT 0,
  Tarifa DECIMAL(18,4) NOT NULL DEFAULT 0,
  TaxaEmbarque DECIMAL(18,4) NOT NULL DEFAULT 0,
  Seguro DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_ALPPassagem_ALP (ALP_Id)
) ENGINE=InnoDB;
