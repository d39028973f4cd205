-- One run of the commission processing for a movement date.
CREATE TABLE ComissaoProcessamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NULL,
  DataMovimento DATE NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_ComissaoProcessamento_Data (DataMovimento)
) ENGINE=InnoDB;
