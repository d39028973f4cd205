-- The local date-time of an agency at a moment of the database clock.
DROP FUNCTION IF EXISTS Func_HoraLocalSecc;
DELIMITER $$
CREATE FUNCTION Func_HoraLocalSecc(pSeccionamento_Id INT, pDataHora DATETIME) RETURNS DATETIME
READS SQL DATA
BEGIN
  RETURN pDataHora + INTERVAL Func_FusoSeccLocal(pSeccionamento_Id, pDataHora) MINUTE;
END$$
DELIMITER ;
