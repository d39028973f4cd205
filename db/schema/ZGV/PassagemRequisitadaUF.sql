-- A state of a contract: travel between the contract's states is covered.
CREATE TABLE PassagemRequisitadaUF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Contrato_Id INT NOT NULL,
  UF_Id INT NOT NULL,
  KEY IX_PassagemRequisitadaUF_Contrato (Contrato_Id)
) ENGINE=InnoDB;
