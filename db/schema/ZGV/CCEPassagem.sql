-- The number of the fiscal-printer credit voucher (CCE) printed for a ticket.
CREATE TABLE CCEPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  Numero INT NOT NULL,
  KEY IX_CCEPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
