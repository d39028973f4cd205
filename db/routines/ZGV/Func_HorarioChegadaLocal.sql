-- The local date and time at which a schedule's run of a departure date reaches an agency: the
-- schedule's passage there (its departure at the reference agency taken to standard time, plus the
-- running time to the agency) in the agency's local time. NULL when the schedule does not stop there.
DROP FUNCTION IF EXISTS Func_HorarioChegadaLocal;
DELIMITER $$
CREATE FUNCTION Func_HorarioChegadaLocal(pSaida DATETIME, pHorario_Id INT, pSeccionamento_Id INT) RETURNS DATETIME
READS SQL DATA
BEGIN
  RETURN Func_HorarioSaidaLocal(pHorario_Id, DATE(pSaida), pSeccionamento_Id);
END$$
DELIMITER ;
