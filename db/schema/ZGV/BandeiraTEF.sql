-- Card brands accepted through the card-payment terminal.
CREATE TABLE BandeiraTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL,
  CodigoTEF VARCHAR(10) NULL
) ENGINE=InnoDB;
-- The brand's code as the card terminal reports it (the settlement writers look it up).
ALTER TABLE BandeiraTEF ADD COLUMN Codigo VARCHAR(10) NULL, ADD KEY IX_BandeiraTEF_Codigo (Codigo);
