-- A sale placed under an instalment exception (VendaParcelamentoExcecao); at most one per sale.
CREATE TABLE VendaParcelamentoExcecaoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaParcelamentoExcecao_Id INT NOT NULL,
  Venda_Id INT NOT NULL,
  KEY IX_VendaParcelamentoExcecaoItem_Venda (Venda_Id)
) ENGINE=InnoDB;
-- The sales already under an exception, counted against its QtdMaxVendas.
ALTER TABLE VendaParcelamentoExcecaoItem
  ADD INDEX IF NOT EXISTS IX_VendaParcelamentoExcecaoItem_Excecao (VendaParcelamentoExcecao_Id, Venda_Id);
