-- A range received by the destination of a RemessaEstoque, copied from its item at receipt.
CREATE TABLE RemessaEstoqueItemRec (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueItem_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_RemessaEstoqueItemRec_Item (RemessaEstoqueItem_Id)
) ENGINE=InnoDB;
