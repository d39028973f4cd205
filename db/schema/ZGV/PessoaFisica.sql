-- A natural person, one row per person (Pessoa_Id is unique); Id is the natural person's own number,
-- which its dependents point to (PessoaDependente.PessoaFisica_Id). CPF is stored masked
-- (000.000.000-00); it is indexed but not unique (old registrations repeat it).
CREATE TABLE PessoaFisica (
  Id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  CPF VARCHAR(14) NULL,
  RG VARCHAR(20) NULL,
  DataNascimento DATE NULL,
  Sexo VARCHAR(15) NULL,
  Profissao_Id INT NULL,
  RamoAtividade_Id INT NULL,
  EstadoCivil VARCHAR(20) NULL,
  Tratamento VARCHAR(20) NULL,
  EmissaoRG DATE NULL,
  LocalTrabalho VARCHAR(100) NULL,
  CarteiraTrabalho VARCHAR(20) NULL,
  Serie VARCHAR(10) NULL,
  TituloEleitoral VARCHAR(20) NULL,
  Zona VARCHAR(10) NULL,
  Secao VARCHAR(10) NULL,
  NomePai VARCHAR(70) NULL,
  NomeMae VARCHAR(70) NULL,
  Passaporte VARCHAR(20) NULL,
  CarteiraNacionalHabilitacao VARCHAR(20) NULL,
  Brasileiro TINYINT(1) NULL,
  UNIQUE KEY UX_PessoaFisica_Pessoa (Pessoa_Id),
  KEY IX_PessoaFisica_CPF (CPF)
) ENGINE=InnoDB;
