-- The instalment table of a credit-card payment form: for QtdParcela instalments, the surcharge in
-- percent.
CREATE TABLE FormaPagamentoCartaoCredito (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  FormaPagamento_Id INT NOT NULL,
  QtdParcela INT NOT NULL,
  AcrescimoPorcentagem DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_FormaPagamentoCartaoCredito_Forma (FormaPagamento_Id, QtdParcela)
) ENGINE=InnoDB;
