-- The number of the pre-sale document (DAV) of a ticket.
CREATE TABLE DAVPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  Numero INT NOT NULL,
  KEY IX_DAVPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
-- DataHoraRegistro: when the pre-sale document was recorded (NULL for rows older than the column).
ALTER TABLE DAVPassagem
  ADD COLUMN IF NOT EXISTS DataHoraRegistro DATETIME NULL;
