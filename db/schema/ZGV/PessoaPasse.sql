-- A free pass that an institution (Pessoa_Id_Instituicao) grants to a beneficiary
-- (Pessoa_Id_Beneficiario). Tipo: "Normal", "Deficiente" or "Auditores e agentes" (the longest sets the
-- width). Confirmado: confirmed (1) or pending (0). The boarding-assistance codes are the client's.
CREATE TABLE PessoaPasse (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DataEmissao DATE NOT NULL,
  Numero VARCHAR(10) NULL,
  Tipo CHAR(19) NOT NULL,
  Pessoa_Id_Instituicao INT UNSIGNED NOT NULL,
  Pessoa_Id_Beneficiario INT UNSIGNED NOT NULL,
  Obs VARCHAR(100) NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  NecessidadeDeAuxilioNoEmbarque INT NULL,
  TipoDeAuxilioNoEmbarque INT NULL,
  ObrigatorioAcompanhante TINYINT(1) NOT NULL DEFAULT 0,
  PasseLivreDigital TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_PessoaPasse_Numero (Numero, Pessoa_Id_Instituicao),
  KEY IX_PessoaPasse_Beneficiario (Pessoa_Id_Beneficiario)
) ENGINE=InnoDB;
