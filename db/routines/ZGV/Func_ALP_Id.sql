-- The pre-paid voucher (ALP) a ticket (MSGPA50.Id) was issued from: the voucher of its issued-ticket
-- row's voucher line; 0 when the ticket was not issued from a voucher.
DROP FUNCTION IF EXISTS Func_ALP_Id;
DELIMITER $$
CREATE FUNCTION Func_ALP_Id(pPassagem_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN IFNULL((
    SELECT AP.ALP_Id
      FROM ALPPassagemEmitida AE
      JOIN ALPPassagem AP ON AP.Id = AE.ALPPassagem_Id
     WHERE AE.MSGPA50_Id = pPassagem_Id
     ORDER BY AE.Id
     LIMIT 1), 0);
END$$
DELIMITER ;
