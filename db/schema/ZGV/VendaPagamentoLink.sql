-- The payment link of a sale (written outside the server).
CREATE TABLE VendaPagamentoLink (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Link VARCHAR(500) NULL,
  LinkCurto VARCHAR(200) NULL,
  CodigoEstabelecimento VARCHAR(60) NULL,
  DataHoraCriacao DATETIME NULL,
  DataHoraExpiracao DATETIME NULL,
  KEY IX_VendaPagamentoLink_Venda (Venda_Id)
) ENGINE=InnoDB;
-- The service answers links of up to 3000 characters.
ALTER TABLE VendaPagamentoLink
  MODIFY Link TEXT NULL,
  MODIFY LinkCurto VARCHAR(3000) NULL;
