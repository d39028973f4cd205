-- The discount percentage of a payment form: at one agency (Seccionamento_Id) or at every agency (NULL),
-- over a period of sale days (open ends for no limit).
CREATE TABLE FormaPagamentoDesconto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  FormaPagamento_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  Percentual DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_FormaPagamentoDesconto_Forma (FormaPagamento_Id, Seccionamento_Id)
) ENGINE=InnoDB;
