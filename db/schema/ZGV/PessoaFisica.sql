-- A natural person, one row per person. CPF is stored masked (000.000.000-00); it is indexed but not
-- unique (old registrations repeat it).
CREATE TABLE PessoaFisica (
  Pessoa_Id INT UNSIGNED NOT NULL PRIMARY KEY,
  CPF VARCHAR(14) NULL,
  RG VARCHAR(20) NULL,
  DataNascimento DATE NULL,
  Sexo VARCHAR(15) NULL,
  Passaporte VARCHAR(20) NULL,
  KEY IX_PessoaFisica_CPF (CPF)
) ENGINE=InnoDB;
