-- Print templates of the insurance certificate, by regulator (as Linha.PoderConcedente_Id) and
-- company; the row with the highest Id wins. A template holding "@QRCode" asks for the sale's QR link.
CREATE TABLE SeguroViagemCertificadoModelo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PoderConcedente_Id INT NULL,
  EmpresaCodigo VARCHAR(10) NULL,
  Modelo MEDIUMTEXT NULL,
  KEY IX_SeguroViagemCertificadoModelo_Poder (PoderConcedente_Id)
) ENGINE=InnoDB;
