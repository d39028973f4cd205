-- A POS card record that was cancelled; the settlement lists leave it out.
CREATE TABLE CartaoPOSCancelado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CartaoPOS_Id INT NOT NULL,
  Usuario_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_CartaoPOSCancelado_Cartao (CartaoPOS_Id)
) ENGINE=InnoDB;
