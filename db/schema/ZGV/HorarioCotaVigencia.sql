-- The validity periods of a quota.
CREATE TABLE HorarioCotaVigencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioCota_Id INT NOT NULL,
  Vigencia_Id INT NOT NULL,
  KEY IX_HorarioCotaVigencia_Cota (HorarioCota_Id)
) ENGINE=InnoDB;
