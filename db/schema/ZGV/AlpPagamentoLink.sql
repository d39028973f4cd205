-- A payment link created for a voucher.
CREATE TABLE AlpPagamentoLink (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Alp_Id INT NOT NULL,
  Link VARCHAR(500) NULL,
  LinkCurto VARCHAR(255) NULL,
  DataHoraCriacao DATETIME NULL,
  DataHoraExpiracao DATETIME NULL,
  CodigoEstabelecimento VARCHAR(60) NULL,
  KEY IX_AlpPagamentoLink_Alp (Alp_Id)
) ENGINE=InnoDB;
