-- The kinds of document an item of a cash movement points to (1 ticket sold ... 10 excess baggage).
CREATE TABLE DocumentoFinanceiro (
  Id INT NOT NULL PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
