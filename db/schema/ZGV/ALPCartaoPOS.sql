-- The POS card payment of a payment line of a pre-paid voucher.
CREATE TABLE ALPCartaoPOS (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CartaoPOS_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  ALP_Id INT NOT NULL,
  KEY IX_ALPCartaoPOS_ALP (ALP_Id)
) ENGINE=InnoDB;
