-- The stretches on which a driver bed applies (none: the whole route).
CREATE TABLE HorarioCamaMotoristaTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioCamaMotorista_Id INT NOT NULL,
  Embarque_Id INT NOT NULL,
  Desembarque_Id INT NOT NULL,
  KEY IX_HorarioCamaMotoristaTrecho_Cama (HorarioCamaMotorista_Id)
) ENGINE=InnoDB;
