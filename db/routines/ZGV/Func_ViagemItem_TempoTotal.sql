-- The minutes from a trip's departure to its stop at an agency: the TempoTotal of the trip's first
-- active item at that agency; NULL when the trip (or the agency) is NULL or the trip does not stop there.
DROP FUNCTION IF EXISTS Func_ViagemItem_TempoTotal;
DELIMITER $$
CREATE FUNCTION Func_ViagemItem_TempoTotal(pViagem_Id INT, pSeccionamento_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT ViagemItem.TempoTotal FROM ViagemItem
            JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
           WHERE ViagemItem.Viagem_Id = pViagem_Id AND ComplementoRota.Seccionamento_Id = pSeccionamento_Id
             AND ViagemItem.Ativa = 1
           ORDER BY ViagemItem.TempoTotal, ViagemItem.Id LIMIT 1);
END$$
DELIMITER ;
