-- The turnstile operator's code of a company at the terminal turnstiles.
CREATE TABLE PessoaEmpresaCatracaCuritiba (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaEmpresa_Id INT NOT NULL,
  CatracaEmpresaCodigo VARCHAR(4) NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_PessoaEmpresaCatracaCuritiba_Empresa (PessoaEmpresa_Id)
) ENGINE=InnoDB;
