-- A cancelled vehicle assignment.
CREATE TABLE ViagemVeiculoCancel (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemVeiculo_Id INT NOT NULL,
  DataCancel DATE NULL,
  UNIQUE KEY UK_ViagemVeiculoCancel_ViagemVeiculo (ViagemVeiculo_Id)
) ENGINE=InnoDB;
