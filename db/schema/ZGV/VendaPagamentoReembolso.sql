-- The refunded part of a sale payment in a ticket refund (DevolucaoPassagem_Id: the refund); one row
-- per payment and refund.
CREATE TABLE VendaPagamentoReembolso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamento_Id INT NOT NULL,
  DevolucaoPassagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  UNIQUE KEY UX_VendaPagamentoReembolso (DevolucaoPassagem_Id, VendaPagamento_Id),
  KEY IX_VendaPagamentoReembolso_Pagamento (VendaPagamento_Id)
) ENGINE=InnoDB;
-- The customer account the refund share is paid to (NULL until the refund names one).
ALTER TABLE VendaPagamentoReembolso
  ADD COLUMN ContaReembolso_Id INT NULL;
