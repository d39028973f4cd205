-- The receipt data of a card payment's cancellation.
CREATE TABLE VendaPagamentoItemCancelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamentoItem_Id INT NOT NULL,
  AutorizacaoCodigo VARCHAR(60) NULL,
  ComprovanteNSU VARCHAR(60) NULL,
  Comprovante1Via TEXT NULL,
  Comprovante2Via TEXT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_VendaPagamentoItemCancelamento_Item (VendaPagamentoItem_Id)
) ENGINE=InnoDB;
