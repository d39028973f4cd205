-- The stops of a trip, with the running time from the trip's departure in minutes.
CREATE TABLE ViagemItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NOT NULL,
  ComplementoRota_Id INT NOT NULL,
  TempoTotal INT NOT NULL DEFAULT 0,
  TempoParada INT NULL,
  Plataforma VARCHAR(5) NULL,
  Ativa TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_ViagemItem_Viagem (Viagem_Id)
) ENGINE=InnoDB;
