-- Driver beds of a schedule.
CREATE TABLE HorarioCamaMotorista (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  KEY IX_HorarioCamaMotorista_Horario (Horario_Id)
) ENGINE=InnoDB;
