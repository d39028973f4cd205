-- Daylight-saving periods: from TIMESTAMP(DataInicial, HoraInicial) to TIMESTAMP(DataFinal,
-- HoraFinal) of standard time, both included, the localities linked to a period are DiferencaFuso
-- more minutes away from standard time.
CREATE TABLE HorarioVerao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NULL,
  DataInicial DATE NOT NULL,
  HoraInicial TIME NOT NULL,
  DataFinal DATE NOT NULL,
  HoraFinal TIME NOT NULL,
  DiferencaFuso INT NOT NULL DEFAULT 60
) ENGINE=InnoDB;
