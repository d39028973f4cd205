-- Senior registration of a person (one per person, found by Pessoa_Id). Vencimento NULL: no expiry.
CREATE TABLE PessoaIdoso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Renda DOUBLE NULL,
  NumeroDocumento VARCHAR(30) NULL,
  TipoDocumento VARCHAR(30) NULL,
  OrgaoEmissor VARCHAR(30) NULL,
  Instituicao VARCHAR(60) NULL,
  EmiteGratuito INT NULL,
  Vencimento DATE NULL,
  Tipo VARCHAR(30) NULL,
  KEY IX_PessoaIdoso_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
