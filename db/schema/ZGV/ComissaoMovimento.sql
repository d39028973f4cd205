-- One commission of one ticket (MyOrb.MSGPA50 id in Passagem_Id) sold at a partner agency, as
-- recorded from a processing run. Consolidado: 1 once its payments sum to ValorComissao.
CREATE TABLE ComissaoMovimento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NULL,
  Empresa_Id INT NULL,
  Seccionamento_Id INT NOT NULL,
  Passagem_Id INT NOT NULL,
  Comissao_Id INT NULL,
  Tipo VARCHAR(20) NULL,
  DeduzirICMS TINYINT(1) NOT NULL DEFAULT 0,
  TipoCalculo VARCHAR(20) NULL,
  ValorBaseCalculo DECIMAL(18,4) NULL,
  TipoRegra VARCHAR(20) NULL,
  ValorRegra DECIMAL(18,4) NULL,
  ValorComissao DECIMAL(18,4) NOT NULL DEFAULT 0,
  Consolidado TINYINT(1) NOT NULL DEFAULT 0,
  DataMovimento DATE NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_ComissaoMovimento_Data (DataMovimento, Seccionamento_Id),
  KEY IX_ComissaoMovimento_Passagem (Passagem_Id)
) ENGINE=InnoDB;
