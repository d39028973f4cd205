-- A payment deleted by a user, with the reason; the VendaPagamento row itself is deleted.
CREATE TABLE VendaPagamentoExcluida (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamento_Id INT NOT NULL,
  Venda_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Motivo VARCHAR(255) NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_VendaPagamentoExcluida_Venda (Venda_Id)
) ENGINE=InnoDB;
