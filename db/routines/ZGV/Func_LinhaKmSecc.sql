-- The kilometre mark of an agency on a line's route in one direction ("1"/"Ida" outbound, anything
-- else the return); NULL when the agency is not on the route.
DROP FUNCTION IF EXISTS Func_LinhaKmSecc;
DELIMITER $$
CREATE FUNCTION Func_LinhaKmSecc(pLinha_Codigo VARCHAR(10), pSentido VARCHAR(5), pSeccionamento_Codigo VARCHAR(10))
RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN (SELECT MIN(k.KmPercurso)
            FROM Linha l
            JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
            JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id
            JOIN ComplementoRota c ON c.Id = k.ComplementoRota_Id
            JOIN Seccionamento s ON s.Id = c.Seccionamento_Id
           WHERE l.Codigo = pLinha_Codigo AND s.Codigo = pSeccionamento_Codigo
             AND k.Sentido = IF(pSentido IN ('1', 'Ida'), 'Ida', 'Volta'));
END$$
DELIMITER ;
