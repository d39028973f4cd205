-- Whether a ticket's reservation still stands as far as pre-paid vouchers go: true unless every
-- voucher tie of the ticket has been cancelled (a ticket without a tie stands).
DROP FUNCTION IF EXISTS Func_RetornarReservaAlp;
DELIMITER $$
CREATE FUNCTION Func_RetornarReservaAlp(pMSGPA50_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN NOT EXISTS (SELECT 1 FROM ALPPassagemReserva WHERE MSGPA50_Id = pMSGPA50_Id)
      OR EXISTS (SELECT 1 FROM ALPPassagemReserva WHERE MSGPA50_Id = pMSGPA50_Id AND Cancelada = 0);
END$$
DELIMITER ;
