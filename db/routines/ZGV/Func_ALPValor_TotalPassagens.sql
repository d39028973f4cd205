-- The passages total of a voucher: the sum of its itineraries' values (Func_ALPValor_Itinerario), 0 when
-- it has no itinerary; a senior voucher (Idoso = 1) gives the sum rounded to 2 decimals, halves away
-- from zero.
DROP FUNCTION IF EXISTS Func_ALPValor_TotalPassagens;
DELIMITER $$
CREATE FUNCTION Func_ALPValor_TotalPassagens(pALP_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  DECLARE vTotal DECIMAL(18,4);
  SELECT IFNULL(SUM(Func_ALPValor_Itinerario(P.Id)), 0) INTO vTotal FROM ALPPassagem P WHERE P.ALP_Id = pALP_Id;
  IF IFNULL((SELECT Idoso FROM ALP WHERE Id = pALP_Id), 0) = 1 THEN
    RETURN ROUND(vTotal, 2);
  END IF;
  RETURN vTotal;
END$$
DELIMITER ;
