-- A kind of courtesy (free ticket granted by the company); IsentarGeral: the courtesy exempts every
-- amount of the ticket, fees included.
CREATE TABLE CortesiaTipo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NULL,
  IsentarGeral TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- Whether courtesy tickets of this type are exempt from ICMS (1).
ALTER TABLE CortesiaTipo
  ADD COLUMN IF NOT EXISTS IsentarICMS TINYINT(1) NOT NULL DEFAULT 0;
