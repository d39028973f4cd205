-- Drops the seat lock that this agency and agent hold on the seat and leg of a trip; other sellers'
-- locks stay. Runs in the caller's transaction when there is one.
DROP PROCEDURE IF EXISTS Proc_DesmarcarPoltrona;
DELIMITER $$
CREATE PROCEDURE Proc_DesmarcarPoltrona(
  IN pAgencia VARCHAR(10), IN pAgente VARCHAR(20), IN pLinha VARCHAR(10), IN pDataSaida DATE, IN pHoraSaida TIME,
  IN pSentido VARCHAR(5), IN pEmbarque VARCHAR(10), IN pDesembarque VARCHAR(10), IN pPoltrona INT)
MODIFIES SQL DATA
BEGIN
  DELETE FROM MyOrb.MSGPA90
   WHERE CodLin = pLinha AND Saida = pDataSaida AND HorInic = pHoraSaida
     AND Sentido = IF(pSentido IN ('1', 'Ida'), '1', '2') AND Poltrona = pPoltrona
     AND CodEmb = pEmbarque AND Desemb = pDesembarque
     AND Agencia = pAgencia AND Agente <=> pAgente;
END$$
DELIMITER ;
