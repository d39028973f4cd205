-- The trips for which an agency prints vouchers instead of tickets.
CREATE TABLE ConfigEmitirVoucherImprimir (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Agencia_Id INT NOT NULL,
  Viagem_Id INT NOT NULL,
  KEY IX_ConfigEmitirVoucherImprimir_Agencia (Agencia_Id)
) ENGINE=InnoDB;
