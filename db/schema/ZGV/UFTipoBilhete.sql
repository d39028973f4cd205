-- The BPe tax situation of a ticket type in a state: the CST code of the full and of the partial
-- ticket, and whether the fare is an ICMS base there (1).
CREATE TABLE UFTipoBilhete (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_Id INT NOT NULL,
  TipoBilhete_Id INT NOT NULL,
  CSTBPe VARCHAR(3) NULL,
  CSTBPeParcial VARCHAR(3) NULL,
  ICMSBaseCalculo TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_UFTipoBilhete (TipoBilhete_Id, UF_Id)
) ENGINE=InnoDB;
