-- The tickets (MyOrb.MSGPA50) a write-off's cancellation touched, by their padded identity:
--   Provisoria 1: a cancelled placeholder (type "01", situation "C") it wrote for a number of its ranges
--     that had no ticket; only these tickets are deleted when the write-off is reversed, a real ticket on
--     a cancelled form never is;
--   Provisoria 0: a real ticket it cancelled, with the situation it had before (SitBilhAnterior), which
--     the reversal gives back (a ticket cancelled before the write-off stays cancelled).
CREATE TABLE BaixaEstoquePassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  BaixaEstoque_Id INT NOT NULL,
  MSGPA50_Id INT NULL,
  Codigo VARCHAR(5) NOT NULL,
  Modelo VARCHAR(10) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  Bilhete VARCHAR(10) NOT NULL,
  Provisoria TINYINT(1) NOT NULL DEFAULT 1,
  SitBilhAnterior VARCHAR(1) NULL,
  KEY IX_BaixaEstoquePassagem_Baixa (BaixaEstoque_Id),
  KEY IX_BaixaEstoquePassagem_Identidade (Codigo, Modelo, Serie, Bilhete)
) ENGINE=InnoDB;
