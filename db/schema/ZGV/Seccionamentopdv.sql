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
