-- The kilometres between two agencies of a line: the difference of their marks on the line's route,
-- outbound when both are on the outbound route, else on the return route. NULL when the line is unknown
-- or an agency is on neither route with the other.
DROP FUNCTION IF EXISTS Func_LinhaKmTotal;
DELIMITER $$
CREATE FUNCTION Func_LinhaKmTotal(pLinha_Codigo VARCHAR(10), pSeccionamento_Codigo_Inicial VARCHAR(10),
                                  pSeccionamento_Codigo_Final VARCHAR(10))
RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN COALESCE(
    ABS(Func_LinhaKmSecc(pLinha_Codigo, 'Ida', pSeccionamento_Codigo_Final)
        - Func_LinhaKmSecc(pLinha_Codigo, 'Ida', pSeccionamento_Codigo_Inicial)),
    ABS(Func_LinhaKmSecc(pLinha_Codigo, 'Volta', pSeccionamento_Codigo_Final)
        - Func_LinhaKmSecc(pLinha_Codigo, 'Volta', pSeccionamento_Codigo_Inicial)));
END$$
DELIMITER ;
