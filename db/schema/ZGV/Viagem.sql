-- Trips: the run of a schedule on one departure date.
CREATE TABLE Viagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  DataSaida DATE NOT NULL,
  HoraSaida TIME NOT NULL,
  Tipo VARCHAR(20) NOT NULL DEFAULT 'Normal',
  TipoVeiculo_Id INT NULL,
  MapaPoltrona_Id INT NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 1,
  MapaViagem VARCHAR(20) NULL,
  MapaEletronico VARCHAR(20) NULL,
  Intermediaria TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_Viagem_Horario (Horario_Id, DataSaida),
  KEY IX_Viagem_Saida (DataSaida, HoraSaida),
  KEY Viagem_DataSaida (DataSaida)
) ENGINE=InnoDB;
