-- The reversal of a stock write-off.
CREATE TABLE EstornoBaixaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  BaixaEstoque_Id INT NOT NULL,
  Usuario_Id INT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_EstornoBaixaEstoque_Baixa (BaixaEstoque_Id)
) ENGINE=InnoDB;
-- The day and time of the reversal as the write-off screens show them, and why it was reversed.
ALTER TABLE EstornoBaixaEstoque
  ADD COLUMN IF NOT EXISTS DataEstorno DATE NULL,
  ADD COLUMN IF NOT EXISTS HoraEstorno TIME NULL,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(255) NULL;
