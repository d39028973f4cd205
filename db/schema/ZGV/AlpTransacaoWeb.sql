-- The web card transaction of a pre-paid voucher sold on line: situation, authoriser, payment kind,
-- instalments, amount, merchant and authorisation numbers.
CREATE TABLE AlpTransacaoWeb (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  DataRegistro DATETIME NULL,
  Situacao VARCHAR(30) NULL,
  Autorizadora VARCHAR(60) NULL,
  TipoPagamento VARCHAR(30) NULL,
  Parcelas INT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  CodigoEstabelecimento VARCHAR(60) NULL,
  NumeroAutorizacao VARCHAR(60) NULL,
  KEY IX_AlpTransacaoWeb_ALP (ALP_Id)
) ENGINE=InnoDB;
-- The customer's and the merchant's card receipts of the web payment.
ALTER TABLE AlpTransacaoWeb
  ADD COLUMN IF NOT EXISTS Cupom TEXT NULL,
  ADD COLUMN IF NOT EXISTS CupomEstabelecimento TEXT NULL;
