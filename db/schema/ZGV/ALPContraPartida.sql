-- A counter-entry of a pre-paid voucher.
CREATE TABLE ALPContraPartida (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  KEY IX_ALPContraPartida_ALP (ALP_Id)
) ENGINE=InnoDB;
-- The agency that made the counter-entry and its operating day.
ALTER TABLE ALPContraPartida
  ADD COLUMN Seccionamento_Id_AgenciaEmitente INT NULL,
  ADD COLUMN DataOperacao DATE NULL;
