-- An authorisation of a courtesy of a kind.
CREATE TABLE CortesiaAutorizacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CortesiaTipo_Id INT NOT NULL,
  KEY IX_CortesiaAutorizacao_Tipo (CortesiaTipo_Id)
) ENGINE=InnoDB;
