-- Leaves of an employee (Ativo: the leave counts).
CREATE TABLE PessoaFuncionarioAfastamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaFuncionario_Id INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  Motivo VARCHAR(100) NULL,
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  KEY IX_PessoaFuncionarioAfastamento_Funcionario (PessoaFuncionario_Id)
) ENGINE=InnoDB;
