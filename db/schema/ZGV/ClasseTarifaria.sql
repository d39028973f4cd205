-- Fare classes of the company (promotional, flexible ...).
CREATE TABLE ClasseTarifaria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
