-- The validity periods of a schedule's stop.
CREATE TABLE HorarioItemDetalhe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioItem_Id INT NOT NULL,
  Vigencia_Id INT NOT NULL,
  KEY IX_HorarioItemDetalhe_Item (HorarioItem_Id)
) ENGINE=InnoDB;
