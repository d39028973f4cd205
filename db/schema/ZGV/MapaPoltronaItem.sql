-- The seats of a seat map: number, grid row and column, floor.
CREATE TABLE MapaPoltronaItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MapaPoltrona_Id INT NOT NULL,
  Numero INT NOT NULL,
  Linha INT NOT NULL,
  Coluna INT NOT NULL,
  Andar INT NOT NULL DEFAULT 1,
  UNIQUE KEY UK_MapaPoltronaItem_Numero (MapaPoltrona_Id, Numero)
) ENGINE=InnoDB;
