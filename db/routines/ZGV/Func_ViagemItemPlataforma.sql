-- The boarding platform of a trip at an agency: the platform of the trip's stop at that agency, NULL
-- when the trip does not stop there or no platform is set.
DROP FUNCTION IF EXISTS Func_ViagemItemPlataforma;
DELIMITER $$
CREATE FUNCTION Func_ViagemItemPlataforma(pViagem_Id INT, pSeccionamento_Id INT) RETURNS VARCHAR(5) CHARSET utf8mb4
READS SQL DATA
BEGIN
  RETURN (SELECT ViagemItem.Plataforma FROM ViagemItem
            JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
           WHERE ViagemItem.Viagem_Id = pViagem_Id AND ComplementoRota.Seccionamento_Id = pSeccionamento_Id
           ORDER BY ViagemItem.TempoTotal LIMIT 1);
END$$
DELIMITER ;
