-- The company (Pessoa_Id_Coligada, a legal person) a customer (Pessoa_Id) is affiliated to.
CREATE TABLE PessoaColigada (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  Pessoa_Id_Coligada INT NOT NULL,
  KEY IX_PessoaColigada_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
