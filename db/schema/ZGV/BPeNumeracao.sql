-- BPe numbering: the series and the last ticket number handed out for a company, agency and model
-- (the model as the sales flow sends it, "BPE" with the agency code and state appended). A company,
-- agency and model without a row has no BPe numbering.
CREATE TABLE BPeNumeracao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Empresa VARCHAR(10) NOT NULL,
  Agencia VARCHAR(10) NOT NULL,
  Modelo VARCHAR(20) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  UltimoBilhete INT NOT NULL DEFAULT 0,
  UNIQUE KEY UK_BPeNumeracao (Empresa, Agencia, Modelo)
) ENGINE=InnoDB;
