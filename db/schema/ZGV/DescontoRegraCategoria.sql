-- The vehicle types (TipoVeiculo) a discount rule applies to.
CREATE TABLE DescontoRegraCategoria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DescontoRegra_Id INT NOT NULL,
  TipoVeiculo_Id INT NOT NULL,
  KEY IX_DescontoRegraCategoria_Regra (DescontoRegra_Id)
) ENGINE=InnoDB;
