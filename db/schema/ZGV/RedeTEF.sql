-- Card networks (acquirers) of the card-payment terminal.
CREATE TABLE RedeTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL,
  Codigo VARCHAR(10) NULL
) ENGINE=InnoDB;
