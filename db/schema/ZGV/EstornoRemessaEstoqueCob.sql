-- The reversal of a remittance to a collector.
CREATE TABLE EstornoRemessaEstoqueCob (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueCob_Id INT NOT NULL,
  DataEstorno DATE NULL,
  HoraEstorno TIME NULL,
  Obs VARCHAR(255) NULL,
  Usuario_Id INT NULL,
  KEY IX_EstornoRemessaEstoqueCob_Remessa (RemessaEstoqueCob_Id)
) ENGINE=InnoDB;
