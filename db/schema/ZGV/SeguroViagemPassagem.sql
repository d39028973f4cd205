-- The travel-insurance policy of an insurance ticket (Passagem_Id: MyOrb.MSGPA50.Id), one per ticket.
-- Certificate policies (Seguradora "Capemisa") carry the stock certificate and the kilometres insured;
-- policies registered with the outside insurer carry its operation, ticket value and document link.
-- A certificate belongs to one policy only, also after the policy is cancelled.
CREATE TABLE SeguroViagemPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  SeguroViagemCertificado_Id INT NULL,
  Passagem_Id INT NULL,
  UNIQUE KEY UK_SeguroViagemPassagem_Certificado (SeguroViagemCertificado_Id),
  ValorReferencia DECIMAL(18,4) NOT NULL DEFAULT 0,
  KmReferencia DECIMAL(18,4) NULL,
  CanalVenda VARCHAR(10) NULL,
  Seguradora VARCHAR(20) NULL,
  Operacao VARCHAR(50) NULL,
  Bilhete VARCHAR(50) NULL,
  LinkPDF TEXT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE KEY UK_SeguroViagemPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
