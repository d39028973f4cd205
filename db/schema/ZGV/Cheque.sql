-- A cheque received (its other columns are completed elsewhere).
CREATE TABLE Cheque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DataHoraRegistro DATETIME NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  NumeroCheque VARCHAR(30) NULL
) ENGINE=InnoDB;
-- Banco_Id: the drawee bank (Banco.Id).
ALTER TABLE Cheque ADD COLUMN IF NOT EXISTS Banco_Id INT NULL;
