-- The intermediate stops a schedule is announced by, in order of Id.
CREATE TABLE HorarioVia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_HorarioVia_Horario (Horario_Id)
) ENGINE=InnoDB;
