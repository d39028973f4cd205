-- A cheque that was cancelled; the settlement lists leave it out.
CREATE TABLE ChequeCancelado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Cheque_Id INT NOT NULL,
  Usuario_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_ChequeCancelado_Cheque (Cheque_Id)
) ENGINE=InnoDB;
