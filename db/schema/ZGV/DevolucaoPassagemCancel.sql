-- The reversal of a ticket refund: when, by whom and why.
CREATE TABLE DevolucaoPassagemCancel (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolucaoPassagem_Id INT NOT NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  Usuario_Id INT NULL,
  Obs VARCHAR(255) NULL,
  KEY IX_DevolucaoPassagemCancel_Devolucao (DevolucaoPassagem_Id)
) ENGINE=InnoDB;
