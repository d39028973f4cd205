-- Stand-in for the BPe service's events of a key ("CANCELAMENTO", "NAO_EMBARQUE", ...).
CREATE TABLE Evento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ChaveAcesso_Id INT NOT NULL,
  TipoEvento VARCHAR(30) NOT NULL,
  Protocolo VARCHAR(20) NULL,
  DataHora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_BPeEvento_ChaveAcesso (ChaveAcesso_Id, Id)
) ENGINE=InnoDB;
