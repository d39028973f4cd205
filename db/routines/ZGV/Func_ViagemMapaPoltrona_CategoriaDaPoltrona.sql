-- The vehicle category (CategoriaSAT) of one seat of a trip's seat map (the trip's own map, else its
-- schedule's): the map's vehicle type whose first seat is the greatest one not above the seat (first
-- seats of 0 or below never apply; on equal first seats the first entry wins), else the trip's vehicle
-- type. NULL for a trip that does not exist or a seat that its map does not hold.
DROP FUNCTION IF EXISTS Func_ViagemMapaPoltrona_CategoriaDaPoltrona;
DELIMITER $$
CREATE FUNCTION Func_ViagemMapaPoltrona_CategoriaDaPoltrona(pViagem_Id INT, pPoltrona INT) RETURNS VARCHAR(2)
READS SQL DATA
BEGIN
  DECLARE vMapa INT DEFAULT NULL;
  DECLARE vTipoViagem INT DEFAULT NULL;
  DECLARE vCategoria VARCHAR(2) DEFAULT NULL;
  SELECT COALESCE(V.MapaPoltrona_Id, H.MapaPoltrona_Id), V.TipoVeiculo_Id INTO vMapa, vTipoViagem
    FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id
   WHERE V.Id = pViagem_Id;
  IF vMapa IS NULL
     OR NOT EXISTS(SELECT 1 FROM MapaPoltronaItem I WHERE I.MapaPoltrona_Id = vMapa AND I.Numero = pPoltrona) THEN
    RETURN NULL;
  END IF;
  SELECT TV.CategoriaSAT INTO vCategoria
    FROM MapaPoltronaTipoVeiculo MT
    JOIN TipoVeiculo TV ON TV.Id = MT.TipoVeiculo_Id
   WHERE MT.MapaPoltrona_Id = vMapa AND MT.PoltronaInicial > 0 AND MT.PoltronaInicial <= pPoltrona
   ORDER BY MT.PoltronaInicial DESC, MT.Id
   LIMIT 1;
  IF vCategoria IS NULL THEN
    SELECT CategoriaSAT INTO vCategoria FROM TipoVeiculo WHERE Id = vTipoViagem;
  END IF;
  RETURN vCategoria;
END$$
DELIMITER ;
