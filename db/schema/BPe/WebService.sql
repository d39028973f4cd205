-- Electronic-ticket web services per state, with the manual contingency switch.
CREATE TABLE WebService (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_CodigoIBGE INT NOT NULL,
  ContingenciaManual TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
