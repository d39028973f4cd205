-- The predicted arrival of a trip at a stop, in the stop's local time. The departure of the trip is
-- the local time at the schedule's reference agency; taken to standard time, less the minutes from
-- the start to the reference stop and its stop time, plus the minutes from the start to the stop
-- (its first active item), it is the arrival in standard time, then taken to the stop's local time.
-- NULL when the trip does not stop there.
DROP FUNCTION IF EXISTS Func_ViagemChegadaLocal;
DELIMITER $$
CREATE FUNCTION Func_ViagemChegadaLocal(pViagem_Id INT, pSeccionamento_Id INT) RETURNS DATETIME
READS SQL DATA
BEGIN
  DECLARE vChegada DATETIME DEFAULT NULL;
  SELECT Func_HoraPadraoSecc(Horario.Seccionamento_Id_Referencia, TIMESTAMP(Viagem.DataSaida, Viagem.HoraSaida))
         - INTERVAL IFNULL((SELECT r.TempoTotal + IFNULL(r.TempoParada, 0)
                              FROM ViagemItem r JOIN ComplementoRota rc ON rc.Id = r.ComplementoRota_Id
                             WHERE r.Viagem_Id = Viagem.Id AND rc.Seccionamento_Id = Horario.Seccionamento_Id_Referencia
                             ORDER BY r.TempoTotal LIMIT 1), 0) MINUTE
         + INTERVAL IFNULL(ViagemItem.TempoTotal, 0) MINUTE
    INTO vChegada
    FROM Viagem
    JOIN Horario ON Horario.Id = Viagem.Horario_Id
    JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1
    JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
   WHERE Viagem.Id = pViagem_Id AND ComplementoRota.Seccionamento_Id = pSeccionamento_Id
   ORDER BY ViagemItem.TempoTotal
   LIMIT 1;
  IF vChegada IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN vChegada + INTERVAL Func_FusoSeccPadrao(pSeccionamento_Id, vChegada) MINUTE;
END$$
DELIMITER ;
