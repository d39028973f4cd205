-- Who looked at or changed an employee's personal data, and when.
CREATE TABLE PessoaFuncionarioAuditoriaLGPD (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaFuncionario_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Operacao VARCHAR(100) NULL,
  Texto TEXT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PessoaFuncionarioAuditoriaLGPD_Funcionario (PessoaFuncionario_Id)
) ENGINE=InnoDB;
