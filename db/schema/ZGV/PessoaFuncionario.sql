-- An employee, one row per person: the employee code shown beside the person's usual name.
CREATE TABLE PessoaFuncionario (
  Pessoa_Id INT NOT NULL PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  KEY IX_PessoaFuncionario_Codigo (Codigo)
) ENGINE=InnoDB;
