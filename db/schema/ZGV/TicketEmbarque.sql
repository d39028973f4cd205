-- Batches of pre-printed boarding tickets of a boarding agency. TipoImpressao: 0 bar code, other
-- values QR code.
CREATE TABLE TicketEmbarque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoImpressao INT NOT NULL DEFAULT 0,
  Seccionamento_Id_Embarque INT NOT NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_TicketEmbarque_Embarque (Seccionamento_Id_Embarque)
) ENGINE=InnoDB;
