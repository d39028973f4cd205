-- Job titles of employees (PessoaFuncionario.Funcao_Id).
CREATE TABLE Funcao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(25) NOT NULL
) ENGINE=InnoDB;
