-- An employee of the company (drivers, fare collectors): the company's own code and the code of the
-- road authority's register.
-- Ativo: the employee record is in force; TipoRMD: the employee's kind in the cash reports.
CREATE TABLE PessoaFuncionario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  Codigo VARCHAR(10) NULL,
  CodigoSAT VARCHAR(10) NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  TipoRMD VARCHAR(10) NULL,
  Funcao_Id INT NULL,
  KEY IX_PessoaFuncionario_Codigo (Codigo),
  KEY IX_PessoaFuncionario_CodigoSAT (CodigoSAT),
  UNIQUE KEY UK_PessoaFuncionario_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
