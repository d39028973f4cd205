-- Point-of-sale terminals of an agency.
CREATE TABLE Seccionamentopdv (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Descricao VARCHAR(60) NULL,
  KEY IX_Seccionamentopdv_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
