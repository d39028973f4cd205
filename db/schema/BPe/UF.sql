-- States with their official (IBGE) codes, as the electronic-ticket settings know them.
CREATE TABLE UF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Sigla VARCHAR(2) NOT NULL,
  CodigoIBGE INT NOT NULL,
  UNIQUE KEY UK_BPeUF_Sigla (Sigla)
) ENGINE=InnoDB;
-- The state's name, shown with its abbreviation by the support screen's contingency list.
ALTER TABLE UF ADD COLUMN IF NOT EXISTS Nome VARCHAR(60) NULL;
