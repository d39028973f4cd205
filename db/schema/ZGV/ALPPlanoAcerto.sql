-- The payment lines (PlanoAcerto) of a pre-paid voucher.
CREATE TABLE ALPPlanoAcerto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  KEY IX_ALPPlanoAcerto_ALP (ALP_Id)
) ENGINE=InnoDB;
