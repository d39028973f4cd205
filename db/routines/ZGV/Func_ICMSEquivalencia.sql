-- The ICMS equivalence rate between two states (abbreviations, compared without regard to case), or
-- NULL when none is registered.
DROP FUNCTION IF EXISTS Func_ICMSEquivalencia;
DELIMITER $$
CREATE FUNCTION Func_ICMSEquivalencia(pUF_Origem VARCHAR(2), pUF_Destino VARCHAR(2)) RETURNS DECIMAL(9,4)
READS SQL DATA
BEGIN
  RETURN (SELECT Equivalencia FROM ICMSUFEquivalencia
          WHERE UF_Origem = pUF_Origem AND UF_Destino = pUF_Destino LIMIT 1);
END$$
DELIMITER ;
