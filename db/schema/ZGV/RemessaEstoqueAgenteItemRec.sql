-- A range received by the destination agent of a RemessaEstoqueAgente, copied from its item at receipt.
CREATE TABLE RemessaEstoqueAgenteItemRec (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueAgenteItem_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_RemessaEstoqueAgenteItemRec_Item (RemessaEstoqueAgenteItem_Id)
) ENGINE=InnoDB;
