-- The cheque of a payment line of a pre-paid voucher.
CREATE TABLE ALPCheque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Cheque_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  ALP_Id INT NOT NULL,
  KEY IX_ALPCheque_ALP (ALP_Id)
) ENGINE=InnoDB;
