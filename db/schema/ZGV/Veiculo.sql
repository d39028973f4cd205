-- Buses; a bus may carry a seat map of its own.
CREATE TABLE Veiculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  Placa VARCHAR(10) NULL,
  AnoChassi VARCHAR(4) NULL,
  TipoVeiculo_Id INT NULL,
  MapaPoltrona_Id INT NULL,
  ArCondicionado TINYINT(1) NOT NULL DEFAULT 0,
  Frigobar TINYINT(1) NOT NULL DEFAULT 0,
  Sanitario TINYINT(1) NOT NULL DEFAULT 0,
  Som TINYINT(1) NOT NULL DEFAULT 0,
  Video TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_Veiculo_Codigo (Codigo)
) ENGINE=InnoDB;
