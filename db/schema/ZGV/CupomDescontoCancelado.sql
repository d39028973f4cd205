-- A row cancels its coupon.
CREATE TABLE CupomDescontoCancelado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CupomDesconto_Id INT NOT NULL,
  KEY IX_CupomDescontoCancelado_Cupom (CupomDesconto_Id)
) ENGINE=InnoDB;
