-- Agencies allowed to use a coupon, each with its own quantity (0: no limit). A coupon without rows
-- here is usable at every agency.
CREATE TABLE CupomDescontoAgencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CupomDesconto_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  QuantidadeMaxima INT NOT NULL DEFAULT 0,
  UNIQUE KEY UK_CupomDescontoAgencia (CupomDesconto_Id, Seccionamento_Id)
) ENGINE=InnoDB;
