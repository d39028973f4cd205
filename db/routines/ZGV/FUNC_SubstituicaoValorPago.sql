-- What a ticket was paid, which its substitution carries over: the complement's total paid when it
-- is set, else fare, boarding fee, insurance, toll and ferry; 0 for no ticket (NULL id included).
DROP FUNCTION IF EXISTS FUNC_SubstituicaoValorPago;
DELIMITER $$
CREATE FUNCTION FUNC_SubstituicaoValorPago(pPassagem_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT IFNULL(C.ValorTotalPago, Func_PassagemValorPago(P.Id)) FROM MyOrb.MSGPA50 P
                   LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id
                  WHERE P.Id = pPassagem_Id), 0);
END$$
DELIMITER ;
