-- Single days on which a schedule runs whatever its running patterns say.
CREATE TABLE HorarioData (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  Data DATE NOT NULL,
  KEY IX_HorarioData_Horario (Horario_Id, Data)
) ENGINE=InnoDB;
