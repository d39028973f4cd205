-- The states where an NFS-e company issues service invoices.
CREATE TABLE NFSeEmpresaUF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NFSeEmpresa_Id INT NOT NULL,
  UF_Id INT NOT NULL,
  KEY IX_NFSeEmpresaUF_Empresa (NFSeEmpresa_Id),
  KEY IX_NFSeEmpresaUF_UF (UF_Id)
) ENGINE=InnoDB;
