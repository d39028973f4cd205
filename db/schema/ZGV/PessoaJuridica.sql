-- A legal person, one row per person (Pessoa_Id is unique); Id is the legal person's own number, which
-- the tables of companies point to (cnpjcentralizador.PessoaJuridica_Id). CNPJ is stored masked
-- (00.000.000/0000-00); indexed, not unique.
CREATE TABLE PessoaJuridica (
  Id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  CNPJ VARCHAR(18) NULL,
  InscricaoEstadual VARCHAR(20) NULL,
  TipoPessoa CHAR(1) NULL,
  UNIQUE KEY UX_PessoaJuridica_Pessoa (Pessoa_Id),
  KEY IX_PessoaJuridica_CNPJ (CNPJ)
) ENGINE=InnoDB;
-- InscricaoMunicipal: the municipal registration, declared in the fiscal registers.
ALTER TABLE PessoaJuridica
  ADD COLUMN IF NOT EXISTS InscricaoMunicipal VARCHAR(20) NULL;
