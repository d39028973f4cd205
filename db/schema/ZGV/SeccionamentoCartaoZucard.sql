-- Branded-card terminals of an agency.
CREATE TABLE SeccionamentoCartaoZucard (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_SeccionamentoCartaoZucard_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
