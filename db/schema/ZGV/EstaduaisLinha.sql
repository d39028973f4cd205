-- Intra-state lines attached to a line (a line with such rows is not sold as intra-state itself).
CREATE TABLE EstaduaisLinha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Linha_Id_Estadual INT NOT NULL,
  KEY IX_EstaduaisLinha_Linha (Linha_Id)
) ENGINE=InnoDB;
