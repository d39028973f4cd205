-- The legs a discount rule applies to, by boarding and alighting stop (NULL: any stop).
CREATE TABLE DescontoRegraTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DescontoRegra_Id INT NOT NULL,
  Seccionamento_Id_Embarque INT NULL,
  Seccionamento_Id_Desembarque INT NULL,
  KEY IX_DescontoRegraTrecho_Regra (DescontoRegra_Id)
) ENGINE=InnoDB;
