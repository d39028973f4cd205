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
-- The agent, whether issued by the system and the cash date of the counter-entry; at most one per voucher.
ALTER TABLE ALPContraPartida
  ADD COLUMN IF NOT EXISTS Pessoa_Id_AgenteEmitente INT NULL,
  ADD COLUMN IF NOT EXISTS Informatizada TINYINT(1) NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL,
  ADD UNIQUE KEY IF NOT EXISTS UX_ALPContraPartida_ALP (ALP_Id);
