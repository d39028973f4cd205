-- Card networks (acquirers) of the card-payment terminal.
CREATE TABLE RedeTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL,
  CodigoTEF VARCHAR(10) NULL
) ENGINE=InnoDB;
-- The network's code as the card terminal reports it (the settlement writers look it up).
ALTER TABLE RedeTEF ADD COLUMN Codigo VARCHAR(10) NULL, ADD KEY IX_RedeTEF_Codigo (Codigo);
