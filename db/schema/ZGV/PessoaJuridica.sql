-- A legal person, one row per person. CNPJ is stored masked (00.000.000/0000-00); indexed, not unique.
CREATE TABLE PessoaJuridica (
  Pessoa_Id INT UNSIGNED NOT NULL PRIMARY KEY,
  CNPJ VARCHAR(18) NULL,
  InscricaoEstadual VARCHAR(20) NULL,
  TipoPessoa CHAR(1) NULL,
  KEY IX_PessoaJuridica_CNPJ (CNPJ)
) ENGINE=InnoDB;
