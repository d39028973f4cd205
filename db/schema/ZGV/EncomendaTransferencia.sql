-- A parcel's leg moved to another trip (Viagem_ID; NULL while no trip is set).
CREATE TABLE EncomendaTransferencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  EncomendaExpedicao_Id INT NOT NULL,
  Viagem_ID INT NULL,
  KEY IX_EncomendaTransferencia_Expedicao (EncomendaExpedicao_Id)
) ENGINE=InnoDB;
