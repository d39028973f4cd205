-- Payment plans (10 cash, 14 credit card, 15 debit card).
CREATE TABLE Planopagto (
  Id INT NOT NULL PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
