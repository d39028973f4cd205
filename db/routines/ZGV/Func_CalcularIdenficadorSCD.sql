-- A new identifier for an outgoing transaction: 32 upper-case hexadecimal digits, never the same twice.
DROP FUNCTION IF EXISTS Func_CalcularIdenficadorSCD;
DELIMITER $$
CREATE FUNCTION Func_CalcularIdenficadorSCD() RETURNS VARCHAR(32)
NOT DETERMINISTIC NO SQL
BEGIN
  RETURN UPPER(REPLACE(UUID(), '-', ''));
END$$
DELIMITER ;
