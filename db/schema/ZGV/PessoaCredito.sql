-- A customer credit: a voucher itinerary (AlpPassagem_Id) reversed on the web site into credit, with
-- the operation, amount, message and validity.
CREATE TABLE IF NOT EXISTS PessoaCredito (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AlpPassagem_Id INT NULL,
  KEY IX_PessoaCredito_AlpPassagem (AlpPassagem_Id)
) ENGINE=InnoDB;
ALTER TABLE PessoaCredito
  ADD COLUMN IF NOT EXISTS DataHoraRegistro DATETIME NULL,
  ADD COLUMN IF NOT EXISTS TipoOperacao VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS Valor DECIMAL(10,2) NULL,
  ADD COLUMN IF NOT EXISTS Mensagem VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS DataValidade DATE NULL;
