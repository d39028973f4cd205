-- The outbound kilometre mark of a stop on a line's route; NULL when the stop is not on it.
DROP FUNCTION IF EXISTS Func_LinhaKmIda;
DELIMITER $$
CREATE FUNCTION Func_LinhaKmIda(pLinha_Id INT, pSeccionamento_Codigo VARCHAR(10)) RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN (SELECT MIN(K.KmPercurso)
            FROM LinhaKmTempo K
            JOIN ItinerarioLinhaRota IR ON IR.Id = K.ItinerarioLinhaRota_Id
            JOIN ComplementoRota CR ON CR.Id = K.ComplementoRota_Id
            JOIN Seccionamento S ON S.Id = CR.Seccionamento_Id
           WHERE IR.Linha_Id = pLinha_Id AND K.Sentido = 'Ida' AND S.Codigo = pSeccionamento_Codigo);
END$$
DELIMITER ;
