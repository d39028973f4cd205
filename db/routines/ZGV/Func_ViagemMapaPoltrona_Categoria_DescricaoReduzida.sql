-- The short names of the vehicle types of a seat map, comma-separated in the order of their first
-- seats; NULL for no map.
DROP FUNCTION IF EXISTS Func_ViagemMapaPoltrona_Categoria_DescricaoReduzida;
DELIMITER $$
CREATE FUNCTION Func_ViagemMapaPoltrona_Categoria_DescricaoReduzida(pMapaPoltrona_Id INT) RETURNS VARCHAR(200)
READS SQL DATA
BEGIN
  RETURN (SELECT GROUP_CONCAT(TV.Descricao_Reduzida ORDER BY MT.PoltronaInicial, MT.Id SEPARATOR ',')
            FROM MapaPoltronaTipoVeiculo MT
            JOIN TipoVeiculo TV ON TV.Id = MT.TipoVeiculo_Id
           WHERE MT.MapaPoltrona_Id = pMapaPoltrona_Id);
END$$
DELIMITER ;
