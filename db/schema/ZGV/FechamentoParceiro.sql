-- A partner agency's closing for one period (and company): the cash it collected, the commissions it
-- earned and the boleto billed to it. ValorSaldoAnterior: the negative cash of earlier closings
-- carried into this one; FechamentoParceiro_Id: on an earlier closing whose negative cash was carried,
-- the closing that received it (NULL or 0 while not carried).
CREATE TABLE FechamentoParceiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Empresa_Id INT NULL,
  Seccionamento_Id INT NOT NULL,
  TipoDocumento VARCHAR(20) NULL,
  CodigoReceita VARCHAR(20) NULL,
  DataFechamentoInicial DATETIME NOT NULL,
  DataFechamentoFinal DATETIME NOT NULL,
  DataEmissao DATETIME NULL,
  DataVencimento DATETIME NULL,
  ValorSaldoAnterior DECIMAL(18,4) NULL DEFAULT 0,
  ValorEmDinheiro DECIMAL(18,4) NULL DEFAULT 0,
  ValorEmComissao DECIMAL(18,4) NULL DEFAULT 0,
  ValorDoBoleto DECIMAL(18,4) NULL DEFAULT 0,
  ValorOcorrencia DECIMAL(18,4) NULL DEFAULT 0,
  FechamentoParceiro_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_FechamentoParceiro_Periodo (Seccionamento_Id, DataFechamentoInicial, DataFechamentoFinal),
  KEY IX_FechamentoParceiro_Destino (FechamentoParceiro_Id)
) ENGINE=InnoDB;
