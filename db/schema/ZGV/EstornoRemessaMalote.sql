-- The reversal of a pouch remittance; the server only reads it.
CREATE TABLE EstornoRemessaMalote (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaMalote_Id INT NOT NULL,
  DataEstorno DATE NULL,
  HoraEstorno TIME NULL,
  Obs VARCHAR(255) NULL,
  Usuario_Id INT NULL,
  KEY IX_EstornoRemessaMalote_Remessa (RemessaMalote_Id)
) ENGINE=InnoDB;
