-- The reversal of a remittance between agents.
CREATE TABLE EstornoRemessaEstoqueAgente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueAgente_Id INT NOT NULL,
  DataEstorno DATE NULL,
  HoraEstorno TIME NULL,
  Obs VARCHAR(50) NULL,
  Usuario_Id INT NULL,
  KEY IX_EstornoRemessaEstoqueAgente_Remessa (RemessaEstoqueAgente_Id)
) ENGINE=InnoDB;
