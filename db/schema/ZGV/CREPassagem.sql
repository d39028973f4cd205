-- The number of the fiscal-printer receipt (CRE) printed for a ticket.
CREATE TABLE CREPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  Numero INT NOT NULL,
  KEY IX_CREPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
