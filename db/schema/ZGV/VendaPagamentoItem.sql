-- The card or transaction detail of a payment (one per card or PIX payment). Operacao: "Crédito",
-- "Débito" or "Link". A given ComprovanteNSU is written at most once a day by the sale payment writers.
-- CartaoNumero keeps only the first six and last four digits of a full card number (a trigger masks
-- it on every write). DataHoraRegistro is filled by the database on insert.
CREATE TABLE VendaPagamentoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamento_Id INT NOT NULL,
  Operacao VARCHAR(20) NULL,
  Operadora VARCHAR(60) NULL,
  QtdParcela INT NULL,
  AutorizacaoCodigo VARCHAR(60) NULL,
  EstabelecimentoCodigo VARCHAR(60) NULL,
  Comprovante1Via TEXT NULL,
  Comprovante2Via TEXT NULL,
  ComprovanteNSU VARCHAR(60) NULL,
  CartaoNumero VARCHAR(30) NULL,
  CartaoBandeira VARCHAR(40) NULL,
  DataHoraTransacao DATETIME NULL,
  Gateway VARCHAR(40) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  CartaoTitular VARCHAR(70) NULL,
  AdquirenteCodigo VARCHAR(40) NULL,
  TransacaoAutenticada TINYINT(1) NULL,
  KEY IX_VendaPagamentoItem_Pagamento (VendaPagamento_Id),
  KEY IX_VendaPagamentoItem_NSU (ComprovanteNSU, DataHoraRegistro)
) ENGINE=InnoDB;
-- The card movement report reads the items of a period.
ALTER TABLE VendaPagamentoItem ADD INDEX IF NOT EXISTS IX_VendaPagamentoItem_Registro (DataHoraRegistro);
