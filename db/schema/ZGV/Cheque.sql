-- A cheque received (its other columns are completed elsewhere).
CREATE TABLE Cheque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DataHoraRegistro DATETIME NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  NumeroCheque VARCHAR(30) NULL
) ENGINE=InnoDB;
-- Banco_Id: the drawee bank (Banco.Id).
ALTER TABLE Cheque ADD COLUMN IF NOT EXISTS Banco_Id INT NULL;
-- Completed by the agent after the sale: the company and the drawer (Pessoa); a cheque with these
-- and Banco_Id all NULL is pending.
ALTER TABLE Cheque
  ADD COLUMN IF NOT EXISTS Empresa_Id INT NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Id INT NULL;
-- Completed with the company, bank and drawer: the drawer's branch and account, the date the cheque
-- may be cashed and a note.
ALTER TABLE Cheque
  ADD COLUMN IF NOT EXISTS Agencia VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS Conta VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS DataPredatado DATETIME NULL,
  ADD COLUMN IF NOT EXISTS Observacao VARCHAR(255) NULL;
