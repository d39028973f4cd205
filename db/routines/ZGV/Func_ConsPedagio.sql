-- The toll of a leg: the passenger's share of every toll plaza of the line (Pedagio) whose kilometre
-- mark lies inside the leg (after the first stop, up to the second, by the outbound marks), charged in
-- pSentido ("Ida" or "Volta"; a plaza without a direction charges both), for the vehicle type (a
-- plaza without one charges every type) and in force on pDataOperacao. NULL when either stop is not
-- on the line's route; 0 when no plaza lies inside.
DROP FUNCTION IF EXISTS Func_ConsPedagio;
DELIMITER $$
CREATE FUNCTION Func_ConsPedagio(pLinha_Id INT, pTipoVeiculo_Id INT, pEmbarque_Codigo VARCHAR(10),
  pDesembarque_Codigo VARCHAR(10), pSentido VARCHAR(5), pDataOperacao DATE)
RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  DECLARE vKmEmbarque DECIMAL(10,2) DEFAULT NULL;
  DECLARE vKmDesembarque DECIMAL(10,2) DEFAULT NULL;
  SELECT MIN(IF(s.Codigo = pEmbarque_Codigo, k.KmPercurso, NULL)),
         MIN(IF(s.Codigo = pDesembarque_Codigo, k.KmPercurso, NULL))
    INTO vKmEmbarque, vKmDesembarque
    FROM ItinerarioLinhaRota r
    JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id
    JOIN ComplementoRota c ON c.Id = k.ComplementoRota_Id
    JOIN Seccionamento s ON s.Id = c.Seccionamento_Id
   WHERE r.Linha_Id = pLinha_Id AND k.Sentido = 'Ida' AND s.Codigo IN (pEmbarque_Codigo, pDesembarque_Codigo);
  IF vKmEmbarque IS NULL OR vKmDesembarque IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT IFNULL(SUM(P.Valor), 0)
            FROM Pedagio P
           WHERE P.Linha_Id = pLinha_Id
             AND P.KmPercurso > LEAST(vKmEmbarque, vKmDesembarque)
             AND P.KmPercurso <= GREATEST(vKmEmbarque, vKmDesembarque)
             AND (P.Sentido IS NULL OR P.Sentido = pSentido)
             AND (P.TipoVeiculo_Id IS NULL OR P.TipoVeiculo_Id = pTipoVeiculo_Id)
             AND Func_VigenciaValida(P.Vigencia_Id, pDataOperacao));
END$$
DELIMITER ;
