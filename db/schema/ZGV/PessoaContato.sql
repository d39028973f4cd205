-- Contacts of a person (name, phone, e-mail).
CREATE TABLE PessoaContato (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Nome VARCHAR(70) NULL,
  Telefone VARCHAR(20) NULL,
  Email VARCHAR(100) NULL,
  KEY IX_PessoaContato_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
