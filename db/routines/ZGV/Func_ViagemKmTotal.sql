-- The kilometres a trip runs from its first to its last active stop, on the route of its line in the
-- schedule's direction. NULL when the trip is unknown or none of its stops is on the route.
DROP FUNCTION IF EXISTS Func_ViagemKmTotal;
DELIMITER $$
CREATE FUNCTION Func_ViagemKmTotal(pViagem_Id INT) RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  RETURN (SELECT MAX(LinhaKmTempo.KmPercurso) - MIN(LinhaKmTempo.KmPercurso)
            FROM Viagem
            JOIN Horario ON Horario.Id = Viagem.Horario_Id
            JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id
            JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1
            JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
            JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id
             AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido
           WHERE Viagem.Id = pViagem_Id);
END$$
DELIMITER ;
