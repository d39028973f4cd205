-- The scheduled departure of a trip from a stop, in the stop's local time: its arrival there
-- (Func_ViagemChegadaLocal) plus the stop time of that item. NULL when the trip does not stop there.
DROP FUNCTION IF EXISTS Func_ViagemSaidaLocal;
DELIMITER $$
CREATE FUNCTION Func_ViagemSaidaLocal(pViagem_Id INT, pSeccionamento_Id INT) RETURNS DATETIME
READS SQL DATA
BEGIN
  RETURN Func_ViagemChegadaLocal(pViagem_Id, pSeccionamento_Id)
         + INTERVAL IFNULL((SELECT ViagemItem.TempoParada
                              FROM ViagemItem
                              JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
                             WHERE ViagemItem.Viagem_Id = pViagem_Id AND ViagemItem.Ativa = 1
                               AND ComplementoRota.Seccionamento_Id = pSeccionamento_Id
                             ORDER BY ViagemItem.TempoTotal LIMIT 1), 0) MINUTE;
END$$
DELIMITER ;
