-- Schedules: a timetable entry of a line in one direction.
CREATE TABLE Horario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  HoraSaida TIME NOT NULL,
  Sentido VARCHAR(5) NOT NULL,
  Tipo VARCHAR(20) NOT NULL DEFAULT 'Normal',
  TipoVeiculo_Id INT NULL,
  MapaPoltrona_Id INT NULL,
  Intermediario TINYINT(1) NOT NULL DEFAULT 0,
  Seccionamento_Id_Referencia INT NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 1,
  VendaMultiplasTarifas TINYINT(1) NULL DEFAULT 0,
  AproveitamentoSimultaneo TINYINT(1) NOT NULL DEFAULT 0,
  OperacaoSimultanea TINYINT(1) NOT NULL DEFAULT 0,
  VendaMelhorIdade TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_Horario_Linha (Linha_Id, Sentido, HoraSaida)
) ENGINE=InnoDB;
-- HoraSaidaRef: the schedule's departure from the line's first agency, printed on tickets sold from an
-- intermediate agency (whose own departure is HoraSaida); NULL when the two are the same.
ALTER TABLE Horario ADD COLUMN IF NOT EXISTS HoraSaidaRef TIME NULL;
