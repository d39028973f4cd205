-- The company row of a person.
CREATE TABLE PessoaEmpresa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  Pessoa_Id INT NOT NULL,
  PercentualIntermediacao DECIMAL(18,4) NULL,
  KEY IX_PessoaEmpresa_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
