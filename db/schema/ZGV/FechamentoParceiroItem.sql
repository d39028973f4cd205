-- One day of a partner closing. ValorSaldoAnterior: the share of the carried balance placed on this
-- day. A closing has at most one row per day.
CREATE TABLE FechamentoParceiroItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  FechamentoParceiro_Id INT NOT NULL,
  DataFechamento DATE NOT NULL,
  ValorEmDinheiro DECIMAL(18,4) NULL DEFAULT 0,
  ValorEmComissao DECIMAL(18,4) NULL DEFAULT 0,
  ValorSaldo DECIMAL(18,4) NULL DEFAULT 0,
  ValorOcorrencia DECIMAL(18,4) NULL DEFAULT 0,
  ValorSaldoAnterior DECIMAL(18,4) NULL DEFAULT 0,
  UNIQUE KEY UK_FechamentoParceiroItem_Dia (FechamentoParceiro_Id, DataFechamento)
) ENGINE=InnoDB;
