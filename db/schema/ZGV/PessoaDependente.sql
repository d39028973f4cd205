-- Dependents of a natural person (PessoaFisica_Id is the holder's PessoaFisica.Id).
CREATE TABLE PessoaDependente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaFisica_Id INT UNSIGNED NOT NULL,
  Nome VARCHAR(70) NULL,
  Documento VARCHAR(20) NULL,
  GrauParentesco VARCHAR(30) NULL,
  DataNascimento DATE NULL,
  KEY IX_PessoaDependente_PessoaFisica (PessoaFisica_Id)
) ENGINE=InnoDB;
