-- The requisitions an invoice to the contract's customer bills: one row per invoice and requisition.
-- A ticket of a requisition on an invoice whose receivable is still open counts as invoiced and is
-- not refunded at the counter.
CREATE TABLE RequisicaoFatura (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Fatura_Id INT NOT NULL,
  Requisicao_Id INT NOT NULL,
  UNIQUE KEY UK_RequisicaoFatura (Fatura_Id, Requisicao_Id),
  KEY IX_RequisicaoFatura_Requisicao (Requisicao_Id)
) ENGINE=InnoDB;
