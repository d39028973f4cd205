-- Whether a special seat of a kind is still free on a departure: the seated valid tickets of the kind
-- (situation "N", a travel date, a seat above 0) on the departure (line code, direction, date "yyyy-mm-dd",
-- time "hh:mm") are fewer than the offered quantity. The count covers the whole departure: a special
-- seat is held for the trip, so origin and destination are part of the call but do not narrow it.
--
-- The tickets each kind counts (ticket type and fare):
--   "Idoso"                       "11" at fare 0
--   "Idoso parcial"               "11" above fare 0
--   "Deficiente"                  "06" at fare 0
--   "Jovem"                       "10" at fare 0
--   "Jovem e Estudante parcial"   "10" and "18" above fare 0, together
--   "Militar"                     "16" at fare 0
--   "Militar AM", "Criança até 10 anos", "Estudante parcial AM" (the shared seats):
--                                 "16" at fare 0, "08" at any fare and "18" above fare 0, together
--   any other kind                nothing, so it is free while the quantity is above 0
-- A shared kind sent with quantity 0 takes the pool's size itself: the trip's senior, youth and
-- disabled seats (its ViagemPoltronaEspecial rows "Idoso", "Jovem" and "Deficiente" not tied to a sale
-- rule), so 0 does not mean full. Any other kind with quantity 0 is full.
-- The direction is outbound for "1" or "Ida" (any case), return otherwise. A fare of NULL counts as 0.
DROP FUNCTION IF EXISTS Func_VerificaPoltronaEspecial;
DELIMITER $$
CREATE FUNCTION Func_VerificaPoltronaEspecial(pLinha_Codigo VARCHAR(10), pSentido VARCHAR(10),
  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pDataSaida VARCHAR(10), pHoraSaida VARCHAR(8),
  pTipo VARCHAR(40), pQuantidade INT)
RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vSentido CHAR(1) DEFAULT IF(pSentido = '1' OR UPPER(pSentido) = 'IDA', '1', '2');
  DECLARE vData DATE DEFAULT CAST(pDataSaida AS DATE);
  DECLARE vHora TIME DEFAULT CAST(pHoraSaida AS TIME);
  DECLARE vCompartilhada TINYINT(1) DEFAULT pTipo IN ('Militar AM', 'Criança até 10 anos', 'Estudante parcial AM');
  DECLARE vQuantidade INT DEFAULT IFNULL(pQuantidade, 0);
  DECLARE vUsadas INT DEFAULT 0;
  IF vCompartilhada AND vQuantidade = 0 THEN
    SELECT IFNULL(SUM(ViagemPoltronaEspecial.Quantidade), 0) INTO vQuantidade FROM Linha
      JOIN Horario ON Horario.Linha_Id = Linha.Id
      JOIN Viagem ON Viagem.Horario_Id = Horario.Id
      JOIN ViagemPoltronaEspecial ON ViagemPoltronaEspecial.Viagem_Id = Viagem.Id
     WHERE Linha.Codigo = pLinha_Codigo AND Horario.Sentido = IF(vSentido = '1', 'Ida', 'Volta')
       AND Viagem.DataSaida = vData AND Viagem.HoraSaida = vHora
       AND ViagemPoltronaEspecial.Tipo IN ('Idoso', 'Jovem', 'Deficiente')
       AND ViagemPoltronaEspecial.VendaBilhete_Id IS NULL;
  END IF;
  SELECT COUNT(*) INTO vUsadas FROM MyOrb.MSGPA50
   WHERE MSGPA50.CodLin = pLinha_Codigo AND MSGPA50.Sentido = vSentido AND MSGPA50.Saida = vData
     AND MSGPA50.HorInic = vHora AND MSGPA50.SitBilh = 'N' AND MSGPA50.Viagem IS NOT NULL AND MSGPA50.Poltrona > 0
     AND CASE
       WHEN vCompartilhada THEN (MSGPA50.TipoBilh = '16' AND IFNULL(MSGPA50.Tarifa, 0) = 0)
         OR MSGPA50.TipoBilh = '08' OR (MSGPA50.TipoBilh = '18' AND IFNULL(MSGPA50.Tarifa, 0) > 0)
       WHEN pTipo = 'Idoso' THEN MSGPA50.TipoBilh = '11' AND IFNULL(MSGPA50.Tarifa, 0) = 0
       WHEN pTipo = 'Idoso parcial' THEN MSGPA50.TipoBilh = '11' AND IFNULL(MSGPA50.Tarifa, 0) > 0
       WHEN pTipo = 'Deficiente' THEN MSGPA50.TipoBilh = '06' AND IFNULL(MSGPA50.Tarifa, 0) = 0
       WHEN pTipo = 'Jovem' THEN MSGPA50.TipoBilh = '10' AND IFNULL(MSGPA50.Tarifa, 0) = 0
       WHEN pTipo = 'Jovem e Estudante parcial' THEN MSGPA50.TipoBilh IN ('10', '18') AND IFNULL(MSGPA50.Tarifa, 0) > 0
       WHEN pTipo = 'Militar' THEN MSGPA50.TipoBilh = '16' AND IFNULL(MSGPA50.Tarifa, 0) = 0
       ELSE FALSE
     END;
  RETURN IF(vUsadas < vQuantidade, 1, 0);
END$$
DELIMITER ;
