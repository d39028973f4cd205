-- The stretches on which a driver bed applies (none: the whole route).
CREATE TABLE ViagemCamaMotoristaTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemCamaMotorista_Id INT NOT NULL,
  Embarque_Id INT NOT NULL,
  Desembarque_Id INT NOT NULL,
  KEY IX_ViagemCamaMotoristaTrecho_Cama (ViagemCamaMotorista_Id)
) ENGINE=InnoDB;
