-- Kinds of occurrence movement (credits and debits of an agent's cash outside the sales), grouped by
-- Tipo, the group that the settlement lists ask for.
CREATE TABLE OcorrenciaTipo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Tipo VARCHAR(30) NOT NULL,
  Descricao VARCHAR(60) NOT NULL,
  KEY IX_OcorrenciaTipo_Tipo (Tipo)
) ENGINE=InnoDB;
