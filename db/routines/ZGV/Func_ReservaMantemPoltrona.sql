-- Whether a reservation (the MSGPA50 row pMSGPA50_Id, on the trip pViagem_Id) still holds its seat:
-- it is still valid (Func_ReservaVigente) and its voucher ties, when it has any, are not all
-- cancelled (Func_RetornarReservaAlp). The seat map, the free seats per leg and the seat lock all ask
-- this, so that a seat the map shows free is a seat the lock gives.
DROP FUNCTION IF EXISTS Func_ReservaMantemPoltrona;
DELIMITER $$
CREATE FUNCTION Func_ReservaMantemPoltrona(pMSGPA50_Id INT, pViagem_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN Func_ReservaVigente(pMSGPA50_Id, pViagem_Id) AND Func_RetornarReservaAlp(pMSGPA50_Id);
END$$
DELIMITER ;
