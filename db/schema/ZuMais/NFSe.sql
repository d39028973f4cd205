-- The second store of service invoices (NFS-e), kept by another invoicing program under its own column
-- names; the same content as ZGV.NFSe. Read only by this server.
CREATE TABLE NFSe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Situacao VARCHAR(30) NULL,
  Motivo_Situacao VARCHAR(500) NULL,
  Data_Registro DATETIME NULL,
  Data_Competencia DATE NULL,
  Data_Ultima_Tentativa DATETIME NULL,
  Link_PDF VARCHAR(500) NULL,
  XML MEDIUMTEXT NULL
) ENGINE=InnoDB;
