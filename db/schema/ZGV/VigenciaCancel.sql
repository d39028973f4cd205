-- The cancellation of a validity period: at most one per period (the unique key settles two
-- cancellations at once).
CREATE TABLE VigenciaCancel (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Vigencia_Id INT NOT NULL,
  Usuario_Id INT NULL,
  DataCancel DATE NULL,
  HoraCancel TIME NULL,
  Obs VARCHAR(200) NULL,
  UNIQUE KEY UK_VigenciaCancel_Vigencia (Vigencia_Id)
) ENGINE=InnoDB;
