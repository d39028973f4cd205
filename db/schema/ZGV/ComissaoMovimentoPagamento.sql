-- One payment of a commission, made in a partner-closing item.
CREATE TABLE ComissaoMovimentoPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ComissaoMovimento_Id INT NOT NULL,
  FechamentoParceiroItem_Id INT NULL,
  Usuario_Id INT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_ComissaoMovimentoPagamento_Movimento (ComissaoMovimento_Id),
  KEY IX_ComissaoMovimentoPagamento_Item (FechamentoParceiroItem_Id)
) ENGINE=InnoDB;
