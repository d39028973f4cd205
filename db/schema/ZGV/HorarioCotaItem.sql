-- The seats of a quota.
CREATE TABLE HorarioCotaItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioCota_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  KEY IX_HorarioCotaItem_Cota (HorarioCota_Id, Poltrona)
) ENGINE=InnoDB;
