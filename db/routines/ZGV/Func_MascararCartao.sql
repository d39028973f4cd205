-- A card number as it may be stored: a full number (13 to 19 digits once spaces and hyphens are
-- removed) keeps its first six and last four digits, the others become "*"; anything else (NULL, an
-- already masked or partial number) is returned unchanged.
DROP FUNCTION IF EXISTS Func_MascararCartao;
DELIMITER $$
CREATE FUNCTION Func_MascararCartao(pCartao VARCHAR(60)) RETURNS VARCHAR(60)
DETERMINISTIC NO SQL
BEGIN
  DECLARE vDigitos VARCHAR(60) DEFAULT REPLACE(REPLACE(pCartao, ' ', ''), '-', '');
  IF vDigitos REGEXP '^[0-9]{13,19}$' THEN
    RETURN CONCAT(LEFT(vDigitos, 6), REPEAT('*', CHAR_LENGTH(vDigitos) - 10), RIGHT(vDigitos, 4));
  END IF;
  RETURN pCartao;
END$$
DELIMITER ;
