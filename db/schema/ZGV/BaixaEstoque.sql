-- A write-off of printed forms from the stock (Motivo "Cancelamento" for cancelled forms); it counts
-- once confirmed and while no EstornoBaixaEstoque row reverses it.
CREATE TABLE BaixaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DataBaixa DATE NOT NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  Motivo VARCHAR(30) NOT NULL,
  Seccionamento_Id INT NULL,
  Usuario_Id INT NULL,
  KEY IX_BaixaEstoque_Data (DataBaixa)
) ENGINE=InnoDB;
-- The time of the write-off and its remarks.
ALTER TABLE BaixaEstoque
  ADD COLUMN IF NOT EXISTS HoraBaixa TIME NULL,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(255) NULL;
-- A write-off saved but not yet confirmed may have no motive and no date yet: the confirmation writes
-- the motive from the kind and the date (today's unless the user may choose it).
ALTER TABLE BaixaEstoque MODIFY Motivo VARCHAR(30) NULL, MODIFY DataBaixa DATE NULL;
