-- Sex by first name: how many registrations paired a first name with a sex. For a first name, the pair
-- with the highest count wins; a registration without sex takes it and adds one to that pair.
CREATE TABLE PessoaNomeGenero (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(40) NOT NULL,
  Genero VARCHAR(15) NULL,
  Cadastros INT NOT NULL DEFAULT 0,
  UNIQUE KEY UK_PessoaNomeGenero (Nome, Genero)
) ENGINE=InnoDB;
