-- The value of a voucher itinerary: (Tarifa + Seguro + TaxaEmbarque + the sum of its additional charges
-- - the sum of its discounts) x Quantidade, NULLs as 0; 0 for an unknown itinerary. A senior voucher's
-- itinerary has the same value (its discounts and charges summed as well).
DROP FUNCTION IF EXISTS Func_ALPValor_Itinerario;
DELIMITER $$
CREATE FUNCTION Func_ALPValor_Itinerario(pALPPassagem_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN IFNULL((
    SELECT (IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.TaxaEmbarque, 0)
            + IFNULL((SELECT SUM(A.Valor) FROM ALPPassagemAdicional A WHERE A.ALPPassagem_Id = P.Id), 0)
            - IFNULL((SELECT SUM(D.Valor) FROM ALPPassagemDesconto D WHERE D.ALPPassagem_Id = P.Id), 0))
           * IFNULL(P.Quantidade, 0)
      FROM ALPPassagem P
     WHERE P.Id = pALPPassagem_Id), 0);
END$$
DELIMITER ;
