-- Service invoices (NFS-e) as the invoicing program records them; this server only reads them.
-- Situacao and SituacaoMotivo: the invoice's state and its reason, as that program writes them.
CREATE TABLE NFSe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Situacao VARCHAR(30) NULL,
  SituacaoMotivo VARCHAR(500) NULL,
  DataRegistro DATETIME NULL,
  DataCompetencia DATE NULL,
  DataUltimaTentativa DATETIME NULL,
  LinkPDF VARCHAR(500) NULL,
  XML MEDIUMTEXT NULL
) ENGINE=InnoDB;
