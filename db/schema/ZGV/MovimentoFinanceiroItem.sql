-- Items of a cash movement: the kind of document (DocumentoFinanceiro_Id) and the document's row id,
-- with the money taken in (ValorEntrada) or paid out (ValorSaida); a zero amount is NULL.
CREATE TABLE MovimentoFinanceiroItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MovimentoFinanceiro_Id INT NOT NULL,
  DocumentoFinanceiro_Id INT NOT NULL,
  DocumentoFinanceiro_Documento_Id INT NOT NULL,
  ValorEntrada DECIMAL(18,4) NULL,
  ValorSaida DECIMAL(18,4) NULL,
  KEY IX_MovimentoFinanceiroItem_Movimento (MovimentoFinanceiro_Id, DocumentoFinanceiro_Id),
  KEY IX_MovimentoFinanceiroItem_Documento (DocumentoFinanceiro_Id, DocumentoFinanceiro_Documento_Id)
) ENGINE=InnoDB;
-- An item without a document (a withdrawal, a supply) stores NULL as its document id.
ALTER TABLE MovimentoFinanceiroItem
  MODIFY DocumentoFinanceiro_Documento_Id INT NULL;
