-- The web and phone-sale check-ins of a day at a boarding agency: one row per reserved ticket in force
-- (reservation not cancelled, SitBilh "N") of a confirmed "Internet" or "Televenda" ALP whose trip
-- date (MSGPA50.Viagem) is the day of pData and whose boarding agency (CodEmb) is pAgencia; with
-- pHorario only the departures at that time (NULL: every departure of the day). With pAlertaCheckIn
-- 1 only the tickets whose itinerary has no check-in yet, the ones the agency still has to be warned
-- of. A check-in row without ALPPassagem_Id (NULL) belongs to the itinerary of its
-- ALPPassagemItinerario_Id. By departure, ALP and ticket.
DROP PROCEDURE IF EXISTS Proc_CarregarWEBCheckin_v2;
DELIMITER $$
CREATE PROCEDURE Proc_CarregarWEBCheckin_v2(pData DATETIME, pHorario TIME, pAgencia VARCHAR(10), pAlertaCheckIn INT)
BEGIN
  SELECT A.Id AS Alp_Id, A.Numero AS Alp_Numero, A.Tipo AS Alp_Tipo, AP.Id AS AlpPassagem_Id,
         M.Id AS MSGPA50_Id, M.CodLin AS Linha, M.Viagem AS DataViagem, M.HorPart AS HoraSaida, M.Poltrona,
         M.NomePass AS Passageiro, M.CodOrig AS Origem, M.CodDes AS Destino, M.CodEmb AS Embarque,
         M.Desemb AS Desembarque, IF(C.Id IS NULL, 'NÃO', 'SIM') AS CheckIn, C.DataHoraCheckIn,
         IFNULL(C.Status, 0) AS StatusCheckIn
    FROM MyOrb.MSGPA50 M
    JOIN ALPPassagemReserva R ON R.MSGPA50_Id = M.Id AND R.Cancelada = 0
    JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id
    JOIN ALP A ON A.Id = AP.ALP_Id AND A.Confirmada = 1 AND A.Tipo IN ('Internet', 'Televenda')
    LEFT JOIN AlpPassagemCheckin C ON C.Id = (
      SELECT MIN(K.Id) FROM AlpPassagemCheckin K
       WHERE K.ALPPassagem_Id = AP.Id OR (K.ALPPassagem_Id IS NULL AND K.ALPPassagemItinerario_Id = AP.Id))
   WHERE M.Viagem = DATE(pData) AND M.CodEmb = pAgencia AND M.SitBilh = 'N'
     AND (pHorario IS NULL OR M.HorPart = pHorario)
     AND (IFNULL(pAlertaCheckIn, 0) = 0 OR C.Id IS NULL)
   ORDER BY M.HorPart, A.Id, M.Id;
END$$
DELIMITER ;
