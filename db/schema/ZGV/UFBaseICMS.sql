-- Which fare components form the ICMS base of a state: each flag 1 adds its component (fare,
-- boarding fee, insurance, toll, ferry) to the base. A state without a row takes the fare alone.
CREATE TABLE UFBaseICMS (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_Id INT NOT NULL,
  eTarifa TINYINT(1) NOT NULL DEFAULT 1,
  eTaxaEmbarque TINYINT(1) NOT NULL DEFAULT 0,
  eSeguro TINYINT(1) NOT NULL DEFAULT 0,
  ePedagio TINYINT(1) NOT NULL DEFAULT 0,
  eBalsa TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_UFBaseICMS_UF (UF_Id)
) ENGINE=InnoDB;
