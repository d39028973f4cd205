-- A range of form numbers of one product sent to a collector by a RemessaEstoqueCob.
CREATE TABLE RemessaEstoqueCobItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueCob_Id INT NOT NULL,
  Produto_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_RemessaEstoqueCobItem_Remessa (RemessaEstoqueCob_Id),
  KEY IX_RemessaEstoqueCobItem_Produto (Produto_Id, NumeroInicial)
) ENGINE=InnoDB;
