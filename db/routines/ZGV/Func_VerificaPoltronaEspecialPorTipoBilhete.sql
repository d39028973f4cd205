-- Whether a seat of a ticket type on sale under a rule is still free on a departure: the seated valid
-- tickets of that type (situation "N", a travel date, a seat above 0), at any fare, on the departure
-- (line code, direction, date "yyyy-mm-dd", time "hh:mm") are fewer than the offered quantity. The count
-- covers the whole departure; origin and destination are part of the call but do not narrow it.
-- The direction is outbound for "1" or "Ida" (any case), return otherwise.
DROP FUNCTION IF EXISTS Func_VerificaPoltronaEspecialPorTipoBilhete;
DELIMITER $$
CREATE FUNCTION Func_VerificaPoltronaEspecialPorTipoBilhete(pLinha_Codigo VARCHAR(10), pSentido VARCHAR(10),
  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pDataSaida VARCHAR(10), pHoraSaida VARCHAR(8),
  pTipoBilhete VARCHAR(2), pQuantidade INT)
RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vSentido CHAR(1) DEFAULT IF(pSentido = '1' OR UPPER(pSentido) = 'IDA', '1', '2');
  DECLARE vUsadas INT DEFAULT 0;
  SELECT COUNT(*) INTO vUsadas FROM MyOrb.MSGPA50
   WHERE MSGPA50.CodLin = pLinha_Codigo AND MSGPA50.Sentido = vSentido AND MSGPA50.Saida = CAST(pDataSaida AS DATE)
     AND MSGPA50.HorInic = CAST(pHoraSaida AS TIME) AND MSGPA50.SitBilh = 'N' AND MSGPA50.Viagem IS NOT NULL
     AND MSGPA50.Poltrona > 0 AND MSGPA50.TipoBilh = pTipoBilhete;
  RETURN IF(vUsadas < IFNULL(pQuantidade, 0), 1, 0);
END$$
DELIMITER ;
