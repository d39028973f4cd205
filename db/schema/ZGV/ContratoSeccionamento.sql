-- The agencies a customer contract is restricted to: a contract with rows here is used only at the
-- agencies listed; a contract without rows at every agency.
CREATE TABLE ContratoSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Contrato_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_ContratoSeccionamento_Contrato (Contrato_Id, Seccionamento_Id)
) ENGINE=InnoDB;
