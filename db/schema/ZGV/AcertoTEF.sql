-- A card (TEF) settlement at an agency. TipoCartao: 0 debit, otherwise credit.
CREATE TABLE AcertoTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoCartao INT NOT NULL DEFAULT 0,
  BandeiraTEF_Id INT NULL,
  RedeTEF_Id INT NULL,
  Descricao VARCHAR(100) NULL,
  NSU VARCHAR(30) NULL,
  CodigoAutorizacao VARCHAR(30) NULL,
  Comprovante1Via TEXT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
