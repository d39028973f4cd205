-- Credit on a requisition contract for a refunded requisition ticket: the ticket's refundable value.
CREATE TABLE RequisitadaFaturaCredito (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Contrato_Id INT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_RequisitadaFaturaCredito_MSGPA50 (MSGPA50_Id),
  KEY IX_RequisitadaFaturaCredito_Contrato (Contrato_Id)
) ENGINE=InnoDB;
