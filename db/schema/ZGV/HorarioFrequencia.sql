-- The running patterns of a schedule.
CREATE TABLE HorarioFrequencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  Frequencia_Id INT NOT NULL,
  KEY IX_HorarioFrequencia_Horario (Horario_Id),
  KEY IX_HorarioFrequencia_Frequencia (Frequencia_Id)
) ENGINE=InnoDB;
