-- A range received by the destination of a RemessaEstoqueCob, copied from its item at receipt.
CREATE TABLE RemessaEstoqueCobItemRec (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueCobItem_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_RemessaEstoqueCobItemRec_Item (RemessaEstoqueCobItem_Id)
) ENGINE=InnoDB;
