-- Electronic-ticket web services per state, with the manual contingency switch.
CREATE TABLE WebService (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_CodigoIBGE INT NOT NULL,
  ContingenciaManual TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- ConsultaPublica: the state's public consultation address of a BPe; URLQRCode: the base of the
-- document's QR code address (the key and environment are appended).
ALTER TABLE WebService
  ADD COLUMN IF NOT EXISTS ConsultaPublica VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS URLQRCode VARCHAR(255) NULL;
