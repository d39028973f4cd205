-- The BPe numbers already used per issuing company (CNPJ, digits) and series (as bpecontroleserie
-- gives it). Filled by the BPe service; the server only reads the highest number of a series.
CREATE TABLE bpehistorico (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CNPJ CHAR(14) NOT NULL,
  Serie VARCHAR(3) NOT NULL,
  Numero INT NOT NULL,
  KEY IX_bpehistorico_CNPJ_Serie_Numero (CNPJ, Serie, Numero)
) ENGINE=InnoDB;
