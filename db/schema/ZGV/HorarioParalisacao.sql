-- Days on which a schedule does not run (both ends included).
CREATE TABLE HorarioParalisacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  DataInicial DATE NOT NULL,
  DataFinal DATE NOT NULL,
  Motivo VARCHAR(200) NULL,
  KEY IX_HorarioParalisacao_Horario (Horario_Id, DataInicial)
) ENGINE=InnoDB;
