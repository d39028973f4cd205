-- The situation history of an agency ("Liberada", "Bloqueada", ...): the row with the highest Id is
-- the agency's current situation.
CREATE TABLE SeccionamentoSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Situacao VARCHAR(20) NOT NULL,
  DataHora DATETIME NULL,
  Observacao VARCHAR(200) NULL,
  KEY IX_SeccionamentoSituacao_Seccionamento (Seccionamento_Id, Id)
) ENGINE=InnoDB;
