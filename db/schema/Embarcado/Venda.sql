-- A sale made on board by a collector, brought in by an import.
CREATE TABLE Venda (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Importacao_Id INT NOT NULL,
  DataHoraVenda DATETIME NULL,
  KEY IX_Venda_Importacao (Importacao_Id)
) ENGINE=InnoDB;
