-- An instalment exception of an agency: while active and not expired (DataExpiracao is its last
-- day), up to QtdMaxVendas sales may be paid in up to QtdMaxParcelas instalments. The sales placed
-- under it are its VendaParcelamentoExcecaoItem rows.
CREATE TABLE VendaParcelamentoExcecao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Descricao VARCHAR(100) NULL,
  QtdMaxParcelas INT NOT NULL DEFAULT 1,
  QtdMaxVendas INT NOT NULL DEFAULT 0,
  DataExpiracao DATE NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_VendaParcelamentoExcecao_Seccionamento (Seccionamento_Id, Ativo)
) ENGINE=InnoDB;
