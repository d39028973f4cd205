-- A vehicle type as registered with a licensing authority.
CREATE TABLE VeiculoPoderConcedente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoVeiculo_Id INT NOT NULL,
  PoderConcedente_Id INT NULL
) ENGINE=InnoDB;
