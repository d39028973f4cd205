-- The selling agencies a discount rule applies to.
CREATE TABLE DescontoRegraAgencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DescontoRegra_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_DescontoRegraAgencia_Regra (DescontoRegra_Id)
) ENGINE=InnoDB;
