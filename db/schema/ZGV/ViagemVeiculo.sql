-- The vehicle that runs a trip from one of its stops on.
CREATE TABLE ViagemVeiculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemItem_Id INT NOT NULL,
  Veiculo_Id INT NOT NULL,
  KEY IX_ViagemVeiculo_Item (ViagemItem_Id)
) ENGINE=InnoDB;
