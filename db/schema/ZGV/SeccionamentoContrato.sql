-- Contracts of an outsourced or travel agency with the company: an agency of those kinds sells only
-- while one of its contracts is "Ativo" and in force (both ends included).
CREATE TABLE SeccionamentoContrato (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Situacao VARCHAR(20) NOT NULL DEFAULT 'Ativo',
  DataInicial DATE NOT NULL,
  DataFinal DATE NOT NULL,
  KEY IX_SeccionamentoContrato_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
