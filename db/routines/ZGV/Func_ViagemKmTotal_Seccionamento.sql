-- The kilometres a trip runs from its first active stop to a stop (by id), on the route of its line in
-- the schedule's direction. NULL when the trip is unknown or does not stop there.
DROP FUNCTION IF EXISTS Func_ViagemKmTotal_Seccionamento;
DELIMITER $$
CREATE FUNCTION Func_ViagemKmTotal_Seccionamento(pViagem_Id INT, pSeccionamento_Id INT) RETURNS DECIMAL(10,2)
READS SQL DATA
BEGIN
  DECLARE vInicio DECIMAL(10,2) DEFAULT NULL;
  DECLARE vParada DECIMAL(10,2) DEFAULT NULL;
  SELECT MIN(LinhaKmTempo.KmPercurso),
         MIN(IF(ComplementoRota.Seccionamento_Id = pSeccionamento_Id, LinhaKmTempo.KmPercurso, NULL))
    INTO vInicio, vParada
    FROM Viagem
    JOIN Horario ON Horario.Id = Viagem.Horario_Id
    JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id
    JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1
    JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
    JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id
     AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido
   WHERE Viagem.Id = pViagem_Id;
  RETURN vParada - vInicio;
END$$
DELIMITER ;
