-- A ticket of an on-board sale: the collector's sale (Venda_Id) and the legacy ticket written for it
-- in MyOrb.MSGPA50 (MSGPA50_Id).
CREATE TABLE Passagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Venda_Id INT NOT NULL,
  KEY IX_Passagem_Passagem (MSGPA50_Id),
  KEY IX_Passagem_Venda (Venda_Id)
) ENGINE=InnoDB;
