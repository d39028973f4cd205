-- The measured kilometres (KmPisoTrecho) of a line's itineraries from the first one that leaves pDe to
-- the last one that reaches pAte, by Position. NULL when no itinerary leaves pDe before one reaches
-- pAte, or when those itineraries have no measured stretch.
DROP FUNCTION IF EXISTS Func_LinhaKmPisoTrecho;
DELIMITER $$
CREATE FUNCTION Func_LinhaKmPisoTrecho(pLinha_Codigo VARCHAR(10), pDe VARCHAR(10), pAte VARCHAR(10))
RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN (SELECT SUM(k.Km)
            FROM Linha l
            JOIN ItinerarioLinha i ON i.Linha_Id = l.Id
            JOIN KmPisoTrecho k ON k.ItinerarioLinha_Id = i.Id
           WHERE l.Codigo = pLinha_Codigo
             AND i.Position BETWEEN
                 (SELECT MIN(a.Position) FROM ItinerarioLinha a JOIN Seccionamento s ON s.Id = a.SeccionamentoInicial_Id
                   WHERE a.Linha_Id = l.Id AND s.Codigo = pDe)
             AND (SELECT MAX(b.Position) FROM ItinerarioLinha b JOIN Seccionamento s ON s.Id = b.SeccionamentoFinal_Id
                   WHERE b.Linha_Id = l.Id AND s.Codigo = pAte));
END$$
DELIMITER ;
