-- Packaging units of products.
CREATE TABLE Embalagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(30) NOT NULL
) ENGINE=InnoDB;
