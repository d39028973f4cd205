-- An authorisation of a courtesy of a kind.
CREATE TABLE CortesiaAutorizacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CortesiaTipo_Id INT NOT NULL,
  KEY IX_CortesiaAutorizacao_Tipo (CortesiaTipo_Id)
) ENGINE=InnoDB;
-- Tipo: who the courtesy is for, 0 an employee of the company, any other value a third party; NULL
-- reads as a third party.
ALTER TABLE CortesiaAutorizacao ADD COLUMN IF NOT EXISTS Tipo INT NULL;
