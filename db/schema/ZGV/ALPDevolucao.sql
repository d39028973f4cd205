-- A refunded pre-paid voucher and the operating day of its refund.
CREATE TABLE ALPDevolucao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  DataOperacao DATE NULL,
  KEY IX_ALPDevolucao_ALP (ALP_Id)
) ENGINE=InnoDB;
