-- The cancellation of a ticket (MSGPA50_Id): the user and agency that cancelled it, and when.
CREATE TABLE PassagemCancelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Agencia_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PassagemCancelamento_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- The reason given for the cancellation; one row per ticket (a second cancellation through the record
-- writer overwrites user, agency and reason), held by a unique key so that writers that meet leave one.
ALTER TABLE PassagemCancelamento
  ADD COLUMN IF NOT EXISTS Obs TEXT NULL;
ALTER TABLE PassagemCancelamento DROP INDEX IF EXISTS IX_PassagemCancelamento_Passagem,
  ADD UNIQUE KEY UK_PassagemCancelamento_Passagem (MSGPA50_Id);
