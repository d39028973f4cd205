-- Seat spaces of a seat map: Tipo "Espaço panorâmico", "Espaço confort" or "Espaço econômico".
-- A seat without a row is "Normal"; women's-space seats are the special-seat quota "Espaço mulher"
-- of the trip, or of its schedule when the trip has none.
CREATE TABLE MapaPoltronaEspaco (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MapaPoltrona_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  Tipo VARCHAR(30) NOT NULL,
  UNIQUE KEY UK_MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona)
) ENGINE=InnoDB;
