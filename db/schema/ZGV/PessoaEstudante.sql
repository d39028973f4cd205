-- Student registration: the student card a student entity issued to the person.
CREATE TABLE PessoaEstudante (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  EntidadeEstudantil_Id INT NULL,
  CIENumero VARCHAR(30) NULL,
  DataEmissao DATE NULL,
  DataVencto DATE NULL,
  KEY IX_PessoaEstudante_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
