-- A range of form numbers of one product sent by a RemessaEstoque (both ends included).
CREATE TABLE RemessaEstoqueItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoque_Id INT NOT NULL,
  Produto_Id INT NOT NULL,
  NumeroInicial INT NOT NULL,
  NumeroFinal INT NOT NULL,
  KEY IX_RemessaEstoqueItem_Remessa (RemessaEstoque_Id),
  KEY IX_RemessaEstoqueItem_Produto (Produto_Id, NumeroInicial)
) ENGINE=InnoDB;
-- DataValidade: the validity date of the forms, printed on the remittance note; NULL when none.
ALTER TABLE RemessaEstoqueItem
  ADD COLUMN IF NOT EXISTS DataValidade DATE NULL;
