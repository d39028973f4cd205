-- A driver's duty on a trip, from one stop of the trip to another. Tipo: DUPLA (double crew), PONTE
-- (bridge), DESLOCAMENTO (travels to take over) or another; Situacao DIRIGINDO marks the driver at the
-- wheel; Alternancia HORA or SECCIONAMENTO says how the drivers of a leg take turns.
CREATE TABLE ViagemMotorista (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id_Motorista INT NOT NULL,
  ViagemItem_Id_Origem INT NOT NULL,
  ViagemItem_Id_Destino INT NOT NULL,
  Tipo VARCHAR(20) NULL,
  Situacao VARCHAR(20) NULL,
  Alternancia VARCHAR(20) NULL,
  KEY IX_ViagemMotorista_Origem (ViagemItem_Id_Origem),
  KEY IX_ViagemMotorista_Motorista (Pessoa_Id_Motorista)
) ENGINE=InnoDB;
