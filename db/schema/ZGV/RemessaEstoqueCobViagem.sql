-- A trip on which the collector of a RemessaEstoqueCob sells its forms.
CREATE TABLE RemessaEstoqueCobViagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RemessaEstoqueCob_Id INT NOT NULL,
  Viagem_Id INT NULL,
  KEY IX_RemessaEstoqueCobViagem_Remessa (RemessaEstoqueCob_Id)
) ENGINE=InnoDB;
