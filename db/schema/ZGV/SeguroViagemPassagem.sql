-- The insurance certificate attached to a sold ticket (Passagem_Id: MyOrb.MSGPA50.Id).
CREATE TABLE SeguroViagemPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SeguroViagemCertificado_Id INT NOT NULL,
  Passagem_Id INT NULL,
  KEY IX_SeguroViagemPassagem_Certificado (SeguroViagemCertificado_Id)
) ENGINE=InnoDB;
