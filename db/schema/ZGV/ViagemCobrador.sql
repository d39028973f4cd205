-- A fare collector who boards a trip at one of its stops.
CREATE TABLE ViagemCobrador (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemItem_Id INT NOT NULL,
  Pessoa_Id_Cobrador INT NOT NULL,
  KEY IX_ViagemCobrador_Item (ViagemItem_Id)
) ENGINE=InnoDB;
