-- Per-seat discounts of one trip: the seat's discount in per cent.
CREATE TABLE ViagemDescontoPoltrona (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  Percentagem DECIMAL(18,4) NOT NULL,
  UNIQUE KEY UX_ViagemDescontoPoltrona (Viagem_Id, Poltrona)
) ENGINE=InnoDB;
