-- The number of seats a trip offers from one of its stops: the seats of the map of the bus that runs
-- from that stop (the last vehicle change at or before it that is not cancelled), else the trip's own
-- map, else the schedule's. 0 when the trip does not exist or its map has no seat.
DROP FUNCTION IF EXISTS Func_ViagemQtdPoltronaTrecho;
DELIMITER $$
CREATE FUNCTION Func_ViagemQtdPoltronaTrecho(pViagem_Id INT, pSeccionamento_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vMapa INT DEFAULT NULL;
  SELECT COALESCE(
           (SELECT Veiculo.MapaPoltrona_Id
              FROM ViagemVeiculo
              JOIN ViagemItem Troca ON Troca.Id = ViagemVeiculo.ViagemItem_Id
              JOIN Veiculo ON Veiculo.Id = ViagemVeiculo.Veiculo_Id
             WHERE Troca.Viagem_Id = Viagem.Id
               AND NOT EXISTS (SELECT 1 FROM ViagemVeiculoCancel C WHERE C.ViagemVeiculo_Id = ViagemVeiculo.Id)
               AND Troca.TempoTotal <= IFNULL((SELECT MIN(P.TempoTotal) FROM ViagemItem P
                                                JOIN ComplementoRota PC ON PC.Id = P.ComplementoRota_Id
                                               WHERE P.Viagem_Id = Viagem.Id AND PC.Seccionamento_Id = pSeccionamento_Id), 0)
             ORDER BY Troca.TempoTotal DESC, ViagemVeiculo.Id DESC
             LIMIT 1),
           Viagem.MapaPoltrona_Id, Horario.MapaPoltrona_Id)
    INTO vMapa
    FROM Viagem
    JOIN Horario ON Horario.Id = Viagem.Horario_Id
   WHERE Viagem.Id = pViagem_Id;
  RETURN (SELECT COUNT(*) FROM MapaPoltronaItem WHERE MapaPoltronaItem.MapaPoltrona_Id = vMapa);
END$$
DELIMITER ;
