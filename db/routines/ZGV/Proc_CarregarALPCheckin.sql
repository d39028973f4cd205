-- The check-in sheet of one ALP: one row per reserved ticket in force (reservation not cancelled,
-- SitBilh "N") of its itineraries, with the itinerary, the trip, the seat, the passenger and the
-- itinerary's check-in (CheckIn "SIM" with its moment and Status when the itinerary has a check-in
-- row, else "NÃO"). A check-in row without ALPPassagem_Id (NULL) belongs to the itinerary of its
-- ALPPassagemItinerario_Id. An unknown ALP, or one without reservations, gives no row.
DROP PROCEDURE IF EXISTS Proc_CarregarALPCheckin;
DELIMITER $$
CREATE PROCEDURE Proc_CarregarALPCheckin(pALP_Id INT)
BEGIN
  SELECT A.Id AS Alp_Id, A.Numero AS Alp_Numero, A.Tipo AS Alp_Tipo, AP.Id AS AlpPassagem_Id,
         AP.Quantidade, CONCAT(O.Codigo, ' - ', O.Nome) AS Origem, CONCAT(D.Codigo, ' - ', D.Nome) AS Destino,
         M.Id AS MSGPA50_Id, M.CodLin AS Linha, M.Viagem AS DataViagem, M.HorPart AS HoraSaida, M.Poltrona,
         M.NomePass AS Passageiro, M.CodEmb AS Embarque, M.Desemb AS Desembarque,
         IF(C.Id IS NULL, 'NÃO', 'SIM') AS CheckIn, C.DataHoraCheckIn, IFNULL(C.Status, 0) AS StatusCheckIn
    FROM ALP A
    JOIN ALPPassagem AP ON AP.ALP_Id = A.Id
    JOIN ALPPassagemReserva R ON R.ALPPassagem_Id = AP.Id AND R.Cancelada = 0
    JOIN MyOrb.MSGPA50 M ON M.Id = R.MSGPA50_Id AND M.SitBilh = 'N'
    LEFT JOIN Seccionamento O ON O.Id = AP.Seccionamento_Id_Origem
    LEFT JOIN Seccionamento D ON D.Id = AP.Seccionamento_Id_Destino
    LEFT JOIN AlpPassagemCheckin C ON C.Id = (
      SELECT MIN(K.Id) FROM AlpPassagemCheckin K
       WHERE K.ALPPassagem_Id = AP.Id OR (K.ALPPassagem_Id IS NULL AND K.ALPPassagemItinerario_Id = AP.Id))
   WHERE A.Id = pALP_Id
   ORDER BY AP.Id, M.Id;
END$$
DELIMITER ;
