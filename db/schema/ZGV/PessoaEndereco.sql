-- Addresses of a person, one per kind (Tipo, e.g. "Residencial"). The *_Id columns after Localidade_Id
-- point into the postal-code tables; NULL when unknown.
CREATE TABLE PessoaEndereco (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Tipo VARCHAR(20) NULL,
  Localidade_Id INT NULL,
  LocalidadeCEP_Id INT NULL,
  UnidadeOperacionalCEP_Id INT NULL,
  GrandeUsuarioCEP_Id INT NULL,
  CaixaPostalComunitaria_Id INT NULL,
  LocalidadeLogradouro_Id INT NULL,
  LocalidadeBairro_Id INT NULL,
  Numero INT NULL,
  Complemento VARCHAR(60) NULL,
  CaixaPostal INT NULL,
  Logradouro VARCHAR(100) NULL,
  Bairro VARCHAR(60) NULL,
  CEP VARCHAR(9) NULL,
  KEY IX_PessoaEndereco_Pessoa (Pessoa_Id, Tipo)
) ENGINE=InnoDB;
