-- Electronic turnstiles: a company whose boarding fee is issued as an electronic ticket at an agency.
CREATE TABLE SeccionamentoCatracaEletronica (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  PessoaEmpresa_Id INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_SeccionamentoCatracaEletronica_Seccionamento (Seccionamento_Id, PessoaEmpresa_Id)
) ENGINE=InnoDB;
