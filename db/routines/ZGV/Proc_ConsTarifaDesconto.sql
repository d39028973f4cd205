-- The discounted fare of a leg under its effective discount rule, as the one row of the table
-- Proc_ConsTarifaDesconto (read by the next SELECT on the same connection):
--   TarifaReal           the fare before the discount: pTarifa_Real less the resource discount
--   DesctoEfetivoValor   the discount
--   TarifaPromocional    the discounted fare, TarifaReal - DesctoEfetivoValor
--   TarifaLiquida        the same discounted fare
--   Tarifa               the fare the ticket shows: TarifaReal for a "Cheia" rule (the discount is
--                        printed apart), TarifaPromocional for a "Líquida" one
--   DesctoEfetivoRecibo  the discount printed apart: DesctoEfetivoValor for "Cheia", 0 for "Líquida"
-- The discount: a fixed fare when the rule has one (ValorTarifa, else ValorCheio of a "Cheia" rule or
-- ValorLiquido of a "Líquida" one) below TarifaReal gives TarifaReal minus it; otherwise the
-- percentage of TarifaReal, a negative percentage raising the fare; never more than TarifaReal.
-- Any other or empty rule type counts as "Cheia"; types are compared without case.
-- Rounding, the one rule: an amount is brought to whole cents by ROUND(x, 2) on DECIMAL, halves away
-- from zero (10.125 -> 10.13, -0.125 -> -0.13), applied once to TarifaReal and once to the discount;
-- the other amounts are differences of those two, so they are whole cents without another rounding.
DROP PROCEDURE IF EXISTS Proc_ConsTarifaDesconto;
DELIMITER $$
CREATE PROCEDURE Proc_ConsTarifaDesconto(pTarifa_Real DECIMAL(18,4), pTarifa_DesctoRecurso DECIMAL(18,4),
  pDescto_TipoTarifa VARCHAR(20), pDescto_Percentagem DECIMAL(18,4), pDescto_ValorTarifa DECIMAL(18,4),
  pDescto_ValorLiquido DECIMAL(18,4), pDescto_ValorCheio DECIMAL(18,4))
MODIFIES SQL DATA
BEGIN
  DECLARE vLiquida TINYINT DEFAULT IFNULL(pDescto_TipoTarifa, '') = 'Líquida';
  DECLARE vBase DECIMAL(18,4) DEFAULT ROUND(IFNULL(pTarifa_Real, 0) - IFNULL(pTarifa_DesctoRecurso, 0), 2);
  DECLARE vFixo DECIMAL(18,4) DEFAULT 0;
  DECLARE vDesconto DECIMAL(18,4) DEFAULT 0;

  IF IFNULL(pDescto_ValorTarifa, 0) > 0 THEN
    SET vFixo = pDescto_ValorTarifa;
  ELSEIF vLiquida AND IFNULL(pDescto_ValorLiquido, 0) > 0 THEN
    SET vFixo = pDescto_ValorLiquido;
  ELSEIF NOT vLiquida AND IFNULL(pDescto_ValorCheio, 0) > 0 THEN
    SET vFixo = pDescto_ValorCheio;
  END IF;

  IF vFixo > 0 AND vFixo < vBase THEN
    SET vDesconto = vBase - ROUND(vFixo, 2);
  ELSEIF vFixo = 0 THEN
    SET vDesconto = ROUND(vBase * IFNULL(pDescto_Percentagem, 0) / 100, 2);
  END IF;
  IF vBase >= 0 AND vDesconto > vBase THEN
    SET vDesconto = vBase;
  END IF;

  DROP TEMPORARY TABLE IF EXISTS Proc_ConsTarifaDesconto;
  CREATE TEMPORARY TABLE Proc_ConsTarifaDesconto ENGINE=MEMORY
  SELECT CAST(IF(vLiquida, vBase - vDesconto, vBase) AS DECIMAL(18,4)) AS Tarifa,
         CAST(vBase - vDesconto AS DECIMAL(18,4)) AS TarifaLiquida,
         CAST(IF(vLiquida, 0, vDesconto) AS DECIMAL(18,4)) AS DesctoEfetivoRecibo,
         CAST(vBase AS DECIMAL(18,4)) AS TarifaReal,
         CAST(vBase - vDesconto AS DECIMAL(18,4)) AS TarifaPromocional,
         CAST(vDesconto AS DECIMAL(18,4)) AS DesctoEfetivoValor;
END$$
DELIMITER ;
