-- Issuers of electronic bus tickets: the fiscal registration and address of a company as its
-- tickets carry them. Codigo: the company code (PessoaEmpresa.Codigo); TAR: the registration with the
-- transport agency; CRT: the tax regime code; CNAE: the activity code.
CREATE TABLE BPeEmpresa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  CNPJ VARCHAR(18) NULL,
  InscricaoEstadual VARCHAR(20) NULL,
  InscricaoMunicipal VARCHAR(20) NULL,
  RazaoSocial VARCHAR(100) NULL,
  NomeFantasia VARCHAR(60) NULL,
  Logradouro VARCHAR(100) NULL,
  Numero VARCHAR(10) NULL,
  Bairro VARCHAR(60) NULL,
  CEP VARCHAR(9) NULL,
  Localidade_Id INT NULL,
  TAR VARCHAR(20) NULL,
  CRT INT NULL,
  CNAE VARCHAR(10) NULL,
  KEY IX_BPeEmpresa_Codigo (Codigo)
) ENGINE=InnoDB;
