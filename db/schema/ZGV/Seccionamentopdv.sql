-- Point-of-sale terminals of an agency.
CREATE TABLE Seccionamentopdv (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Descricao VARCHAR(60) NULL,
  Terminal VARCHAR(100) NULL,
  NumeroHD VARCHAR(100) NULL,
  DataHoraAtualizacao DATETIME NULL,
  KEY IX_Seccionamentopdv_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
