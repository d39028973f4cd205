-- The itineraries of a line: each runs from its first to its last stop; Position orders them.
CREATE TABLE ItinerarioLinha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  SeccionamentoInicial_Id INT NOT NULL,
  SeccionamentoFinal_Id INT NOT NULL,
  Position INT NOT NULL DEFAULT 0,
  KEY IX_ItinerarioLinha_Linha (Linha_Id, Position)
) ENGINE=InnoDB;
