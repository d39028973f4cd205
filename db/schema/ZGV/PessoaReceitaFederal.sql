-- Tax-registry data of a CPF as the point of sale recorded it.
CREATE TABLE PessoaReceitaFederal (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_CPF VARCHAR(14) NULL,
  Pessoa_Id INT UNSIGNED NULL,
  Nome VARCHAR(100) NULL,
  DataNascimento DATE NULL,
  Situacao VARCHAR(30) NULL,
  KEY IX_PessoaReceitaFederal_CPF (Pessoa_CPF),
  KEY IX_PessoaReceitaFederal_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
