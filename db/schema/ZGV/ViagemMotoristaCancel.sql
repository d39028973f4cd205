-- A cancelled driver duty: the duty is left out of every crew list.
CREATE TABLE ViagemMotoristaCancel (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemMotorista_Id INT NOT NULL,
  DataCancel DATETIME NULL,
  UNIQUE KEY UK_ViagemMotoristaCancel_ViagemMotorista (ViagemMotorista_Id)
) ENGINE=InnoDB;
