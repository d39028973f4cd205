-- A reservation tied to a pre-paid voucher (ALP); a cancelled tie no longer keeps the reservation.
CREATE TABLE ALPPassagemReserva (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  NumAlp VARCHAR(20) NULL,
  DataReserva DATETIME NULL,
  Cancelada TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_ALPPassagemReserva_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- The voucher line (ALPPassagem) the reservation was made against.
ALTER TABLE ALPPassagemReserva
  ADD COLUMN IF NOT EXISTS ALPPassagem_Id INT NULL;
