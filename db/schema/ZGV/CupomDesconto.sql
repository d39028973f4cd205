-- Discount coupons: a code granting a percentage (capped at DescontoMaximoPermitido) within a validity
-- period, an hour window of the agency's local time and the coupon's quantity rules. Tipo 0 or 1 is a
-- manual coupon, 2 an automatic one (by gender). Emissor 1: usable at agencies.
CREATE TABLE CupomDesconto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Cupom VARCHAR(30) NOT NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  Emissor INT NOT NULL DEFAULT 1,
  Tipo INT NOT NULL DEFAULT 0,
  GeneroCupom VARCHAR(20) NULL,
  Pessoa_Id INT NULL,
  Percentagem DECIMAL(18,4) NOT NULL DEFAULT 0,
  DescontoMaximoPermitido DECIMAL(18,4) NOT NULL DEFAULT 0,
  TipoDesconto INT NOT NULL DEFAULT 1,
  DescontoTotal TINYINT(1) NOT NULL DEFAULT 0,
  VendaEmAberto TINYINT(1) NOT NULL DEFAULT 0,
  AplicarSobreDescontos TINYINT(1) NOT NULL DEFAULT 0,
  SomenteUnicaCompra TINYINT(1) NOT NULL DEFAULT 0,
  QuantidadeMaxima INT NOT NULL DEFAULT 0,
  QuantidadeMaximaLimite TINYINT(1) NOT NULL DEFAULT 0,
  DataVigenciaInicial DATE NOT NULL,
  DataVigenciaFinal DATE NOT NULL,
  HoraVigenciaInicial TIME NULL,
  HoraVigenciaFinal TIME NULL,
  DataViagemInicial DATE NULL,
  DataViagemFinal DATE NULL,
  Observacao VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NULL,
  Seccionamento_Id INT NULL,
  Usuario_Id INT NULL,
  KEY IX_CupomDesconto_Cupom (Cupom)
) ENGINE=InnoDB;
-- A personal coupon generated for a ticket (Emissor 5, Tipo 2): the ticket and how it was issued.
ALTER TABLE CupomDesconto
  ADD COLUMN IF NOT EXISTS OpcaoEmissao INT NULL,
  ADD COLUMN IF NOT EXISTS Passagem_Id INT NULL,
  ADD INDEX IF NOT EXISTS IX_CupomDesconto_Passagem (Passagem_Id);
