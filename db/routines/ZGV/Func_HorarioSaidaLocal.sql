-- The scheduled departure of a schedule from a stop on a date, in the stop's local time: the
-- schedule's departure is the local time at its reference agency; taken to standard time, less the
-- minutes from the start to the reference stop, plus the minutes from the start to the stop, then
-- taken to the stop's local time. NULL when the schedule does not stop there.
DROP FUNCTION IF EXISTS Func_HorarioSaidaLocal;
DELIMITER $$
CREATE FUNCTION Func_HorarioSaidaLocal(pHorario_Id INT, pData DATE, pSeccionamento_Id INT) RETURNS DATETIME
READS SQL DATA
BEGIN
  DECLARE vSaida DATETIME DEFAULT NULL;
  SELECT Func_HoraPadraoSecc(Horario.Seccionamento_Id_Referencia, TIMESTAMP(pData, Horario.HoraSaida))
         - INTERVAL IFNULL((SELECT r.TempoTotal
                              FROM HorarioItem r JOIN ComplementoRota rc ON rc.Id = r.ComplementoRota_Id
                             WHERE r.Horario_Id = Horario.Id AND rc.Seccionamento_Id = Horario.Seccionamento_Id_Referencia
                             ORDER BY r.TempoTotal LIMIT 1), 0) MINUTE
         + INTERVAL HorarioItem.TempoTotal MINUTE
    INTO vSaida
    FROM Horario
    JOIN HorarioItem ON HorarioItem.Horario_Id = Horario.Id
    JOIN ComplementoRota ON ComplementoRota.Id = HorarioItem.ComplementoRota_Id
   WHERE Horario.Id = pHorario_Id AND ComplementoRota.Seccionamento_Id = pSeccionamento_Id
   ORDER BY HorarioItem.TempoTotal
   LIMIT 1;
  IF vSaida IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN vSaida + INTERVAL Func_FusoSeccPadrao(pSeccionamento_Id, vSaida) MINUTE;
END$$
DELIMITER ;
