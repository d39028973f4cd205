-- A registered companion of a free pass.
CREATE TABLE PessoaPasseAcompanhante (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  Nome VARCHAR(70) NULL,
  Documento VARCHAR(20) NULL,
  KEY IX_PessoaPasseAcompanhante_Passe (PessoaPasse_Id)
) ENGINE=InnoDB;
