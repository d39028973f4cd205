-- The fine of a refund: 5 % of the fare, rounded to the cent.
DROP FUNCTION IF EXISTS Func_DevolucaoCalculaMulta;
DELIMITER $$
CREATE FUNCTION Func_DevolucaoCalculaMulta(pTarifa DECIMAL(18,4)) RETURNS DECIMAL(18,4)
DETERMINISTIC NO SQL
BEGIN
  RETURN ROUND(IFNULL(pTarifa, 0) * 0.05, 2);
END$$
DELIMITER ;
