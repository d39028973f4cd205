-- The kilometre mark of a stop on a line's route in one direction ("Ida"/"1" outbound, anything else
-- the return); NULL when the stop is not on the route.
DROP FUNCTION IF EXISTS Func_LinhaKmPercurso;
DELIMITER $$
CREATE FUNCTION Func_LinhaKmPercurso(pLinha_Codigo VARCHAR(10), pSeccionamento_Codigo VARCHAR(10), pSentido VARCHAR(5))
RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN Func_LinhaKmSecc(pLinha_Codigo, pSentido, pSeccionamento_Codigo);
END$$
DELIMITER ;
