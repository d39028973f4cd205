-- Whether a trip may be offered: it exists, its schedule is known and its latest situation is not
-- "Cancelada"; the trip also matches each of schedule, line code, departure date and time that is not
-- NULL. The flags ask for more: an intermediate trip, a seat map, a vehicle assigned at some stop,
-- a confirmed trip (trip and schedule), and the trip on a trip map.
DROP FUNCTION IF EXISTS Func_ViagemOK;
DELIMITER $$
CREATE FUNCTION Func_ViagemOK(pViagem_Id INT, pHorario_Id INT, pLinha_Codigo VARCHAR(10), pDataSaida DATE,
                              pHoraSaida TIME, pExigirIntermediaria BOOLEAN, pExigirMapaPoltrona BOOLEAN,
                              pExigirVeiculo BOOLEAN, pExigirConfirmada BOOLEAN, pExigirMapaViagem BOOLEAN)
  RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM Viagem
      JOIN Horario ON Horario.Id = Viagem.Horario_Id
      JOIN Linha ON Linha.Id = Horario.Linha_Id
     WHERE Viagem.Id = pViagem_Id
       AND (pHorario_Id IS NULL OR Viagem.Horario_Id = pHorario_Id)
       AND (pLinha_Codigo IS NULL OR Linha.Codigo = pLinha_Codigo)
       AND (pDataSaida IS NULL OR Viagem.DataSaida = pDataSaida)
       AND (pHoraSaida IS NULL OR Viagem.HoraSaida = pHoraSaida)
       AND (NOT IFNULL(pExigirIntermediaria, FALSE) OR Viagem.Intermediaria = 1)
       AND (NOT IFNULL(pExigirMapaPoltrona, FALSE) OR Viagem.MapaPoltrona_Id IS NOT NULL)
       AND (NOT IFNULL(pExigirVeiculo, FALSE) OR EXISTS (
             SELECT 1 FROM ViagemItem JOIN ViagemVeiculo ON ViagemVeiculo.ViagemItem_Id = ViagemItem.Id
              WHERE ViagemItem.Viagem_Id = Viagem.Id))
       AND (NOT IFNULL(pExigirConfirmada, FALSE) OR (Viagem.Confirmado = 1 AND Horario.Confirmado = 1))
       AND (NOT IFNULL(pExigirMapaViagem, FALSE) OR Viagem.MapaViagem IS NOT NULL)
       AND IFNULL((SELECT ViagemSituacao.Situacao FROM ViagemSituacao
                    WHERE ViagemSituacao.Viagem_Id = Viagem.Id
                    ORDER BY ViagemSituacao.Id DESC LIMIT 1), '') <> 'Cancelada');
END$$
DELIMITER ;
