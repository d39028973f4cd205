-- Point-of-sale terminals of an agency.
-- Terminal: the computer name; NumeroHD: the serial number of its disk; Pdv: the point-of-sale number;
-- Versao and IP: the client version and address last reported; DataHoraAtualizacao: the last refresh.
CREATE TABLE Seccionamentopdv (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Descricao VARCHAR(60) NULL,
  Terminal VARCHAR(60) NULL,
  NumeroHD VARCHAR(60) NULL,
  Pdv INT NULL,
  Versao VARCHAR(30) NULL,
  IP VARCHAR(45) NULL,
  DataHoraAtualizacao DATETIME NULL,
  KEY IX_Seccionamentopdv_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
-- One terminal name per agency: a terminal registers itself on its first call (two first calls at
-- once meet on this key). Terminals without a name (NULL) are not bound by it.
ALTER TABLE Seccionamentopdv
  ADD UNIQUE KEY IF NOT EXISTS UK_Seccionamentopdv_Terminal (Seccionamento_Id, Terminal);
