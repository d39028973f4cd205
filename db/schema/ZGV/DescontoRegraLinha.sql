-- The lines a discount rule applies to; Sentido and HoraSaida (NULL: any) narrow it to schedules.
CREATE TABLE DescontoRegraLinha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DescontoRegra_Id INT NOT NULL,
  Linha_Id INT NOT NULL,
  Sentido VARCHAR(5) NULL,
  HoraSaida TIME NULL,
  KEY IX_DescontoRegraLinha_Regra (DescontoRegra_Id)
) ENGINE=InnoDB;
