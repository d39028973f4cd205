-- Companies that issue service invoices (NFS-e) for the agency commission of a company
-- (EmpresaAgenciadora_Codigo: the company code of PessoaEmpresa).
CREATE TABLE NFSeEmpresa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  EmpresaAgenciadora_Codigo VARCHAR(10) NOT NULL,
  Descricao VARCHAR(100) NULL,
  KEY IX_NFSeEmpresa_Empresa (EmpresaAgenciadora_Codigo)
) ENGINE=InnoDB;
