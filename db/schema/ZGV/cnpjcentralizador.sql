-- The companies and tax numbers (CNPJ) under which the electronic tickets of a state are issued:
-- PessoaJuridica_Id is the company's juridical person (PessoaJuridica.Id).
CREATE TABLE cnpjcentralizador (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaEmpresa_Id INT NOT NULL,
  PessoaJuridica_Id INT UNSIGNED NOT NULL,
  UF_Id INT NOT NULL,
  KEY IX_cnpjcentralizador_UF (UF_Id)
) ENGINE=InnoDB;
