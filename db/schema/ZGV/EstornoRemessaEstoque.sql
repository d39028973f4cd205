-- The reversal of a remittance between agencies.
CREATE TABLE EstornoRemessaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoque_Id INT NOT NULL,
  DataEstorno DATE NULL,
  HoraEstorno TIME NULL,
  Obs VARCHAR(255) NULL,
  Usuario_Id INT NULL,
  KEY IX_EstornoRemessaEstoque_Remessa (RemessaEstoque_Id)
) ENGINE=InnoDB;
