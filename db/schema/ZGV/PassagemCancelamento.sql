-- The cancellation of a ticket (MSGPA50_Id): the user and agency that cancelled it, and when.
CREATE TABLE PassagemCancelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Agencia_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PassagemCancelamento_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
