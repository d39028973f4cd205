-- The kilometres between two agencies of a line. First the measured stretches (KmPisoTrecho) of the
-- line's itineraries, by Position, from the itinerary leaving the first agency to the one reaching the
-- second (or the other way round when the second comes first). Where those stretches do not join the
-- two agencies, the difference of their marks on the line's route: outbound when both are on the
-- outbound route, else on the return route. NULL when neither measure knows the pair.
DROP FUNCTION IF EXISTS Func_LinhaKmTotal;
DELIMITER $$
CREATE FUNCTION Func_LinhaKmTotal(pLinha_Codigo VARCHAR(10), pSeccionamento_Codigo_Inicial VARCHAR(10),
                                  pSeccionamento_Codigo_Final VARCHAR(10))
RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN COALESCE(
    Func_LinhaKmPisoTrecho(pLinha_Codigo, pSeccionamento_Codigo_Inicial, pSeccionamento_Codigo_Final),
    Func_LinhaKmPisoTrecho(pLinha_Codigo, pSeccionamento_Codigo_Final, pSeccionamento_Codigo_Inicial),
    ABS(Func_LinhaKmSecc(pLinha_Codigo, 'Ida', pSeccionamento_Codigo_Final)
        - Func_LinhaKmSecc(pLinha_Codigo, 'Ida', pSeccionamento_Codigo_Inicial)),
    ABS(Func_LinhaKmSecc(pLinha_Codigo, 'Volta', pSeccionamento_Codigo_Final)
        - Func_LinhaKmSecc(pLinha_Codigo, 'Volta', pSeccionamento_Codigo_Inicial)));
END$$
DELIMITER ;
