-- Cancellations of travel-insurance policies: a policy with a row here is cancelled; its cancellation
-- time is the DataHoraRegistro of its row with the highest Id.
CREATE TABLE SeguroViagemPassagemCancelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SeguroViagemPassagem_Id INT NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_SeguroViagemPassagemCancelamento_Passagem (SeguroViagemPassagem_Id)
) ENGINE=InnoDB;
