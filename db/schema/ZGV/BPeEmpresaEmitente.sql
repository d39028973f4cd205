-- The company that issues the BPe of a company's tickets: at one agency, or at every agency
-- (Seccionamento_Id NULL). The agency's own row wins over the general one.
CREATE TABLE BPeEmpresaEmitente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaEmpresa_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  PessoaEmpresa_Id_Emitente INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_BPeEmpresaEmitente_Empresa (PessoaEmpresa_Id, Seccionamento_Id)
) ENGINE=InnoDB;
