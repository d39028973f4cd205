-- A cancelled collector assignment: left out of the crew list.
CREATE TABLE ViagemCobradorCancel (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemCobrador_Id INT NOT NULL,
  DataCancel DATETIME NULL,
  UNIQUE KEY UK_ViagemCobradorCancel_ViagemCobrador (ViagemCobrador_Id)
) ENGINE=InnoDB;
