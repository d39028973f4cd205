-- Cash movement of an agency and user: open while DataHoraFechamento is NULL.
CREATE TABLE MovimentoFinanceiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Usuario_Id INT NOT NULL,
  DataHoraAbertura DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  DataHoraFechamento DATETIME NULL,
  DataHoraAlteracao DATETIME NULL,
  Observacao VARCHAR(255) NULL,
  KEY IX_MovimentoFinanceiro_Aberto (Seccionamento_Id, Usuario_Id, DataHoraFechamento)
) ENGINE=InnoDB;
