-- What the federal tax registry answered about a CPF, as the point of sale stored it. The server only
-- reads it.
CREATE TABLE PessoaReceitaFederal (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_CPF VARCHAR(14) NOT NULL,
  Pessoa_Id INT UNSIGNED NULL,
  Nome VARCHAR(70) NULL,
  DataNascimento DATE NULL,
  SituacaoCodigo VARCHAR(5) NULL,
  SituacaoDescricao VARCHAR(60) NULL,
  DataConsulta DATETIME NULL,
  KEY IX_PessoaReceitaFederal_CPF (Pessoa_CPF),
  KEY IX_PessoaReceitaFederal_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
