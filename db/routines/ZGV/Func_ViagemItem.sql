-- The stop of a trip at an agency: the ViagemItem of the confirmed trip of line pLinha_Codigo,
-- direction pSentido ("Ida"/"Volta"), leaving on pDataSaida at pHoraSaida, at the agency of code
-- pSeccionamento_Codigo; 0 when the trip or the stop does not exist.
DROP FUNCTION IF EXISTS Func_ViagemItem;
DELIMITER $$
CREATE FUNCTION Func_ViagemItem(pLinha_Codigo VARCHAR(10), pSentido VARCHAR(5), pDataSaida DATE, pHoraSaida TIME,
                                pSeccionamento_Codigo VARCHAR(10)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT ViagemItem.Id
                   FROM Linha
                   JOIN Horario ON Horario.Linha_Id = Linha.Id AND Horario.Sentido = pSentido
                   JOIN Viagem ON Viagem.Horario_Id = Horario.Id AND Viagem.DataSaida = pDataSaida
                              AND Viagem.HoraSaida = pHoraSaida AND Viagem.Confirmado = 1
                   JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id
                   JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
                   JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id
                  WHERE Linha.Codigo = pLinha_Codigo AND Seccionamento.Codigo = pSeccionamento_Codigo
                  ORDER BY Viagem.Id, ViagemItem.TempoTotal LIMIT 1), 0);
END$$
DELIMITER ;
