-- Sex registered for a first name, with how many registrations used the pair; for a name, the pair
-- with the highest count wins.
CREATE TABLE PessoaNomeGenero (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(50) NULL,
  Genero VARCHAR(15) NULL,
  Cadastros INT NOT NULL DEFAULT 0,
  KEY IX_PessoaNomeGenero_Nome (Nome)
) ENGINE=InnoDB;
