-- The BPe events an outside agent program is to send later (the server writes "Não embarque"): the
-- event body of a ticket's access key. One row per key and event, held by the key; deleted by ticket.
CREATE TABLE BPeAgenteEvento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Evento VARCHAR(50) NOT NULL,
  ChaveAcesso VARCHAR(60) NOT NULL,
  JSON TEXT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  MSGPA50_Id INT NOT NULL,
  UNIQUE KEY UK_BPeAgenteEvento_Chave_Evento (ChaveAcesso, Evento),
  KEY IX_BPeAgenteEvento_MSGPA50 (MSGPA50_Id)
) ENGINE=InnoDB;
