-- The discounted fare of a leg as one result row (Tarifa, DesctoEfetivoRecibo, TarifaReal,
-- TarifaPromocional, DesctoEfetivoValor): the rule of Proc_ConsTarifaDesconto, which computes it.
DROP PROCEDURE IF EXISTS Proc_ConsTarifaDesconto_DS;
DELIMITER $$
CREATE PROCEDURE Proc_ConsTarifaDesconto_DS(pTarifa_Real DECIMAL(18,4), pTarifa_DesctoRecurso DECIMAL(18,4),
  pDescto_TipoTarifa VARCHAR(20), pDescto_Percentagem DECIMAL(18,4), pDescto_ValorTarifa DECIMAL(18,4),
  pDescto_ValorLiquido DECIMAL(18,4), pDescto_ValorCheio DECIMAL(18,4))
BEGIN
  CALL Proc_ConsTarifaDesconto(pTarifa_Real, pTarifa_DesctoRecurso, pDescto_TipoTarifa, pDescto_Percentagem,
    pDescto_ValorTarifa, pDescto_ValorLiquido, pDescto_ValorCheio);
  SELECT Tarifa, DesctoEfetivoRecibo, TarifaReal, TarifaPromocional, DesctoEfetivoValor FROM Proc_ConsTarifaDesconto;
END$$
DELIMITER ;
