-- The distance in kilometres a trip runs between two of its agencies: the difference of their marks
-- on the route of the trip's line in the schedule's direction. NULL when the trip is missing or an
-- agency is not on the route.
DROP FUNCTION IF EXISTS Func_ViagemKmPercurso;
DELIMITER $$
CREATE FUNCTION Func_ViagemKmPercurso(pViagem_Id INT, pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10))
RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  DECLARE vLinha VARCHAR(10);
  DECLARE vSentido VARCHAR(5);
  SET vLinha = (SELECT l.Codigo FROM Viagem v JOIN Horario h ON h.Id = v.Horario_Id JOIN Linha l ON l.Id = h.Linha_Id
                  WHERE v.Id = pViagem_Id);
  SET vSentido = (SELECT h.Sentido FROM Viagem v JOIN Horario h ON h.Id = v.Horario_Id WHERE v.Id = pViagem_Id);
  IF vLinha IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN ABS(Func_LinhaKmSecc(vLinha, vSentido, pDestino_Codigo) - Func_LinhaKmSecc(vLinha, vSentido, pOrigem_Codigo));
END$$
DELIMITER ;
