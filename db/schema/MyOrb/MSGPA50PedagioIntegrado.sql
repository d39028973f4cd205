-- The toll folded into the fare of a ticket when tolls are integrated: one row per ticket.
CREATE TABLE MSGPA50PedagioIntegrado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_MSGPA50PedagioIntegrado_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
