-- The two duties of a double crew; the first one is the crew's first driver.
CREATE TABLE ViagemMotoristaDupla (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemMotorista1_Id INT NOT NULL,
  ViagemMotorista2_Id INT NULL,
  KEY IX_ViagemMotoristaDupla_1 (ViagemMotorista1_Id)
) ENGINE=InnoDB;
