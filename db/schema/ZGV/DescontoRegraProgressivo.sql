-- Progressive steps of a discount rule: bought DiasAntecedencia days or more before the travel date,
-- the rule gives Percentagem instead of its own (the step with most days that is reached).
CREATE TABLE DescontoRegraProgressivo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DescontoRegra_Id INT NOT NULL,
  DiasAntecedencia INT NOT NULL,
  Percentagem DECIMAL(18,4) NOT NULL,
  KEY IX_DescontoRegraProgressivo_Regra (DescontoRegra_Id)
) ENGINE=InnoDB;
