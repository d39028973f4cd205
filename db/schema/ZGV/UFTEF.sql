-- Card-payment (TEF) and PIX store codes of a company (Empresa_Id: its Pessoa) in a state.
CREATE TABLE UFTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_Id INT NOT NULL,
  Empresa_Id INT NOT NULL,
  CodigoLojaTEF VARCHAR(20) NULL,
  CodigoLojaPIX VARCHAR(20) NULL,
  KEY IX_UFTEF_UF_Empresa (UF_Id, Empresa_Id)
) ENGINE=InnoDB;
