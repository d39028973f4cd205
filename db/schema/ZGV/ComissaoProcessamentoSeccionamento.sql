-- An agency covered by a commission processing run (one row per movement recorded in the run).
CREATE TABLE ComissaoProcessamentoSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ComissaoProcessamento_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_ComissaoProcessamentoSeccionamento_Processamento (ComissaoProcessamento_Id),
  KEY IX_ComissaoProcessamentoSeccionamento_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
