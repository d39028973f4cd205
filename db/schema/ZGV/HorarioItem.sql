-- The stops of a schedule, with the running time from the schedule's departure in minutes. The search
-- finds the schedules that stop at a stop from the stop's route points (IX_HorarioItem_ComplementoRota).
CREATE TABLE HorarioItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  ComplementoRota_Id INT NOT NULL,
  TempoTotal INT NOT NULL DEFAULT 0,
  KEY IX_HorarioItem_Horario (Horario_Id),
  KEY IX_HorarioItem_ComplementoRota (ComplementoRota_Id, Horario_Id)
) ENGINE=InnoDB;
