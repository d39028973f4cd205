-- The cancelled placeholder tickets (MyOrb.MSGPA50, type "01", situation "C") that the cancellation of
-- a write-off wrote for the numbers of its ranges that had no ticket, by their padded identity. Only
-- these rows are deleted when the write-off is reversed; a real ticket on a cancelled form is never.
CREATE TABLE BaixaEstoquePassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  BaixaEstoque_Id INT NOT NULL,
  MSGPA50_Id INT NULL,
  Codigo VARCHAR(5) NOT NULL,
  Modelo VARCHAR(10) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  Bilhete VARCHAR(10) NOT NULL,
  KEY IX_BaixaEstoquePassagem_Baixa (BaixaEstoque_Id),
  KEY IX_BaixaEstoquePassagem_Identidade (Codigo, Modelo, Serie, Bilhete)
) ENGINE=InnoDB;
