-- Lines that may not be sold through this system (their sales go through another one).
CREATE TABLE LinhaBloqueadaZGV (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  UNIQUE KEY UK_LinhaBloqueadaZGV_Codigo (Codigo)
) ENGINE=InnoDB;
