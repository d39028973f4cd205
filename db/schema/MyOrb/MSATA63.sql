-- History notes of a ticket (by its identity Codigo, Modelo, Serie, Bilhete), numbered per ticket
-- in NOrdem ("01" first); MOP holds the note's text.
CREATE TABLE MSATA63 (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CCODIGO VARCHAR(5) NULL,
  CMOD VARCHAR(10) NULL,
  CSERIE VARCHAR(5) NULL,
  CBILHET VARCHAR(10) NULL,
  NOrdem VARCHAR(2) NULL,
  DataHora DATETIME NULL,
  MOP TEXT NULL,
  KEY IX_MSATA63_Bilhete (CCODIGO, CMOD, CSERIE, CBILHET)
) ENGINE=InnoDB;
