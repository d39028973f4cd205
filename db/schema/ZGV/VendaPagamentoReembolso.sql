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
-- The refund split: the refund item of the ticket (NULL where the writer names none), points (0),
-- a remark and the writing system. A refund of two tickets of one sale gives one row per ticket on
-- the same payment, so the key is by refund, item and payment.
ALTER TABLE VendaPagamentoReembolso
  ADD COLUMN IF NOT EXISTS DevolucaoPassagemItem_Id INT NULL,
  ADD COLUMN IF NOT EXISTS ValorPontos DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS Sistema VARCHAR(30) NULL,
  DROP INDEX IF EXISTS UX_VendaPagamentoReembolso,
  ADD KEY IF NOT EXISTS IX_VendaPagamentoReembolso_Devolucao (DevolucaoPassagem_Id, DevolucaoPassagemItem_Id);
