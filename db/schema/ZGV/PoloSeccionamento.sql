-- The pole of an agency.
CREATE TABLE PoloSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Polo_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_PoloSeccionamento_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
