-- A ticket of a sale sold leg by leg (VendaTrecho): one row per leg ticket.
CREATE TABLE VendaTrechoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaTrecho_Id INT NOT NULL,
  Passagem_Id INT NOT NULL,
  KEY IX_VendaTrechoItem_Trecho (VendaTrecho_Id),
  KEY IX_VendaTrechoItem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
-- A leg ticket belongs to its leg record once.
ALTER TABLE VendaTrechoItem ADD UNIQUE KEY IF NOT EXISTS UK_VendaTrechoItem (VendaTrecho_Id, Passagem_Id);
