-- Travel insurance certificates in stock, by company; a certificate is used once a
-- SeguroViagemPassagem row references it. A company's stock is consumed in ascending Id.
CREATE TABLE SeguroViagemCertificado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  EmpresaCodigo VARCHAR(5) NOT NULL,
  Numero VARCHAR(30) NULL,
  KEY IX_SeguroViagemCertificado_Empresa (EmpresaCodigo),
  Serie VARCHAR(10) NULL,
  Certificado INT NULL,
  NumeroSorte VARCHAR(20) NULL
) ENGINE=InnoDB;
