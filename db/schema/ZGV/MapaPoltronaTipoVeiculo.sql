-- The vehicle types of a seat map; in a mixed map each type starts at its first seat number.
CREATE TABLE MapaPoltronaTipoVeiculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MapaPoltrona_Id INT NOT NULL,
  TipoVeiculo_Id INT NOT NULL,
  PoltronaInicial INT NOT NULL DEFAULT 1,
  KEY IX_MapaPoltronaTipoVeiculo_Mapa (MapaPoltrona_Id)
) ENGINE=InnoDB;
