-- A contestation of a voucher's purchase.
CREATE TABLE ALPContestada (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  DataHoraRegistro DATETIME NULL,
  Usuario_Id INT NULL,
  Motivo VARCHAR(50) NULL,
  KEY IX_ALPContestada_ALP (ALP_Id)
) ENGINE=InnoDB;
