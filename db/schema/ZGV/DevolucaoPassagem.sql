-- A ticket refund: what goes back on the invoice and at the agency, the fine, and whether the fine is
-- charged (CobrarMulta) and the boarding fee given back (DevolverTaxaEmb).
CREATE TABLE DevolucaoPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Numero INT NULL,
  Situacao VARCHAR(20) NULL,
  Pessoa_Id_Cliente INT NULL,
  ValorRestituirViaFatura DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorRestituirViaAgencia DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorMulta DECIMAL(18,4) NOT NULL DEFAULT 0,
  CobrarMulta TINYINT(1) NOT NULL DEFAULT 0,
  DevolverTaxaEmb TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- Whether the refund is confirmed or automatic, its kind, when and where it was registered and by whom
-- (user, issuing agency, issuing agent), and its operating day.
ALTER TABLE DevolucaoPassagem
  ADD COLUMN Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN Automatica TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN DevolucaoPassagemTipo_Id INT NULL,
  ADD COLUMN DataRegistro DATE NULL,
  ADD COLUMN HoraRegistro TIME NULL,
  ADD COLUMN DataOperacao DATE NULL,
  ADD COLUMN Seccionamento_Id_AgenciaEmitente INT NULL,
  ADD COLUMN Usuario_Id INT NULL,
  ADD COLUMN Pessoa_Id_AgenteEmitente INT NULL;
-- ValorMulta NULL: a fine charged without a value of its own (the cash-up lists then take 5 % of the fare).
ALTER TABLE DevolucaoPassagem MODIFY ValorMulta DECIMAL(18,4) NULL DEFAULT 0;
-- Whether the agency's commission is kept back, remarks, the cash day and the protocol under which the
-- balance is paid (NULL while no protocol exists).
ALTER TABLE DevolucaoPassagem
  ADD COLUMN IF NOT EXISTS CobrarComissao TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL,
  ADD COLUMN IF NOT EXISTS Protocolo VARCHAR(40) NULL;
-- The customer's name and document as the request gave them, the cash-back share, whether the agency
-- share goes to the customer's digital wallet, and the day from which an SCD voucher may be paid.
-- Numero is NULL until the refund is confirmed and unique among numbered refunds (drawn under the
-- lock row of DevolucaoNumeracao).
ALTER TABLE DevolucaoPassagem
  ADD COLUMN IF NOT EXISTS Pessoa_Nome_Cliente VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Documento_Cliente VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS ValorCashback DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS RestituirCarteiraDigital TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS DataLiberarPagamento DATE NULL,
  ADD UNIQUE KEY IF NOT EXISTS UK_DevolucaoPassagem_Numero (Numero);
-- The customer's name and document as the refund request gave them, whether the agency amount went to
-- the customer's digital wallet, and the amount given back as cash-back (the receipts read them).
ALTER TABLE DevolucaoPassagem
  ADD COLUMN IF NOT EXISTS Pessoa_Nome_Cliente VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Documento_Cliente VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS RestituirCarteiraDigital TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ValorCashback DECIMAL(18,4) NOT NULL DEFAULT 0;
