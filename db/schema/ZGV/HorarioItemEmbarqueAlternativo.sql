-- Other agencies where passengers of a schedule's stop may board.
CREATE TABLE HorarioItemEmbarqueAlternativo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioItem_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_HorarioItemEmbarqueAlternativo_Item (HorarioItem_Id)
) ENGINE=InnoDB;
