-- The reversal of a stock write-off.
CREATE TABLE EstornoBaixaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  BaixaEstoque_Id INT NOT NULL,
  Usuario_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_EstornoBaixaEstoque_Baixa (BaixaEstoque_Id)
) ENGINE=InnoDB;
