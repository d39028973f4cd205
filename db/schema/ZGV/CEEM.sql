-- Regional units of the company; agencies belong to one through their pole (Polo, PoloSeccionamento).
CREATE TABLE CEEM (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL
) ENGINE=InnoDB;
