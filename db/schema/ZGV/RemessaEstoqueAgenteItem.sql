-- A range of form numbers of one product moved by a RemessaEstoqueAgente (both ends included).
CREATE TABLE RemessaEstoqueAgenteItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueAgente_Id INT UNSIGNED NOT NULL,
  Produto_Id INT UNSIGNED NOT NULL,
  NumeroInicial INT UNSIGNED NOT NULL,
  NumeroFinal INT UNSIGNED NOT NULL,
  KEY IX_RemessaEstoqueAgenteItem_Remessa (RemessaEstoqueAgente_Id)
) ENGINE=InnoDB;
