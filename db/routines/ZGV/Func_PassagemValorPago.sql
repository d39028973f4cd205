-- What the passenger pays for one ticket: fare, boarding fee, insurance, toll and ferry (a missing
-- value counts 0); 0 for an unknown ticket.
DROP FUNCTION IF EXISTS Func_PassagemValorPago;
DELIMITER $$
CREATE FUNCTION Func_PassagemValorPago(pPassagem_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT IFNULL(Tarifa, 0) + IFNULL(TaxaEmb, 0) + IFNULL(Seguro, 0) + IFNULL(Pedagio, 0)
                        + IFNULL(Balsa, 0)
                   FROM MyOrb.MSGPA50 WHERE Id = pPassagem_Id), 0);
END$$
DELIMITER ;
