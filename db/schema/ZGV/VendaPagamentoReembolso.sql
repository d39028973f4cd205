-- The refunded part of a sale payment in a ticket refund (DevolucaoPassagem_Id: the refund).
CREATE TABLE VendaPagamentoReembolso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamento_Id INT NOT NULL,
  DevolucaoPassagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaPagamentoReembolso_Devolucao (DevolucaoPassagem_Id),
  KEY IX_VendaPagamentoReembolso_Pagamento (VendaPagamento_Id)
) ENGINE=InnoDB;
