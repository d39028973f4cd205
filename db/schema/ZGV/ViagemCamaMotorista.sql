-- Driver beds of a trip.
CREATE TABLE ViagemCamaMotorista (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  KEY IX_ViagemCamaMotorista_Viagem (Viagem_Id)
) ENGINE=InnoDB;
