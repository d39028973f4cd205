-- Saved passengers of a customer: people the customer usually buys for. Blank CPF and phone are NULL.
CREATE TABLE PessoaPassageiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Nome VARCHAR(70) NULL,
  DocumentoTipo VARCHAR(20) NULL,
  DocumentoNumero VARCHAR(30) NULL,
  CPF VARCHAR(14) NULL,
  Telefone VARCHAR(20) NULL,
  Sexo VARCHAR(15) NULL,
  GrauRelacionamento VARCHAR(30) NULL,
  Brasileiro TINYINT(1) NULL,
  DataNascimento DATETIME NULL,
  KEY IX_PessoaPassageiro_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
