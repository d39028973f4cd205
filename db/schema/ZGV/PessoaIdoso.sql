-- Senior registration of a natural person, one per person.
CREATE TABLE PessoaIdoso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Renda DOUBLE NULL,
  NumeroDocumento VARCHAR(30) NULL,
  TipoDocumento VARCHAR(30) NULL,
  OrgaoEmissor VARCHAR(30) NULL,
  Instituicao VARCHAR(70) NULL,
  EmiteGratuito INT NULL,
  Vencimento DATE NULL,
  Tipo VARCHAR(20) NULL,
  KEY IX_PessoaIdoso_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
