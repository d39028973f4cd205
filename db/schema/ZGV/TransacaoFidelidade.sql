-- A loyalty transaction: one header per recorded sale (Referencia_Id with ReferenciaTipo "Venda"),
-- scored later by an outside step. Pessoa_Id: the sale's seller; ValorTotal: the paid value of its
-- paying tickets; FormaPagamento: the payment form ("Multi pagamento" for more than one);
-- NumeroParcela: the credit-card instalments, NULL without a credit payment.
CREATE TABLE TransacaoFidelidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Referencia_Id INT NOT NULL,
  ReferenciaTipo VARCHAR(20) NOT NULL,
  Pessoa_Id INT NULL,
  ValorTotal DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorDesconto DECIMAL(18,4) NOT NULL DEFAULT 0,
  FormaPagamento VARCHAR(40) NULL,
  NumeroParcela INT NULL,
  Sistema VARCHAR(20) NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_TransacaoFidelidade_Referencia (Referencia_Id, ReferenciaTipo)
) ENGINE=InnoDB;
