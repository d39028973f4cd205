-- The seats a discount rule applies to; a rule with seats needs the seat of the sale.
CREATE TABLE DescontoRegraPoltrona (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DescontoRegra_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  KEY IX_DescontoRegraPoltrona_Regra (DescontoRegra_Id)
) ENGINE=InnoDB;
