-- A driver of a trip from one of its stops (origin item) to another (destination item).
CREATE TABLE ViagemMotorista (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemItem_Id_Origem INT NOT NULL,
  ViagemItem_Id_Destino INT NOT NULL,
  Pessoa_Id_Motorista INT NOT NULL,
  KEY IX_ViagemMotorista_Origem (ViagemItem_Id_Origem),
  KEY IX_ViagemMotorista_Destino (ViagemItem_Id_Destino)
) ENGINE=InnoDB;
