-- A vehicle's passage at one stop of a trip, typed by the agency there: arrival, departure, the
-- passengers it brought, took on and carried away, and why it was late. One row per stop of a trip
-- (the unique key on ViagemItem_Id keeps two sessions saving the same stop to one row). Dates and
-- times not recorded hold the zero texts "0000-00-00" and "00:00:00". DataRegistro and HoraRegistro
-- are the stop's local time of the last write; Importado marks a record brought in from outside.
CREATE TABLE CarroTransito (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemItem_Id INT NOT NULL,
  Pessoa_Id_Agente INT NOT NULL DEFAULT 0,
  Pessoa_Id_Agente2 INT NULL,
  DataChegada DATE NOT NULL DEFAULT '0000-00-00',
  HoraChegada TIME NOT NULL DEFAULT '00:00:00',
  DataSaida DATE NOT NULL DEFAULT '0000-00-00',
  HoraSaida TIME NOT NULL DEFAULT '00:00:00',
  Obs VARCHAR(500) NULL,
  MotivoAtraso VARCHAR(200) NULL,
  CarroTransitoMotivo_Id INT NULL,
  PassChegada INT NOT NULL DEFAULT 0,
  PassEmbarque INT NOT NULL DEFAULT 0,
  PassSaida INT NOT NULL DEFAULT 0,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  Importado TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_CarroTransito_ViagemItem (ViagemItem_Id),
  KEY IX_CarroTransito_DataChegada (DataChegada),
  KEY IX_CarroTransito_DataSaida (DataSaida),
  KEY IX_CarroTransito_DataRegistro (DataRegistro)
) ENGINE=InnoDB;
