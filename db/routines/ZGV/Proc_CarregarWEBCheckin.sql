-- The first generation of the day's web check-in list: the same list as Proc_CarregarWEBCheckin_v2,
-- with the same arguments (its callers pass 0 as pAlertaCheckIn).
DROP PROCEDURE IF EXISTS Proc_CarregarWEBCheckin;
DELIMITER $$
CREATE PROCEDURE Proc_CarregarWEBCheckin(pData DATETIME, pHorario TIME, pAgencia VARCHAR(10), pAlertaCheckIn INT)
BEGIN
  CALL Proc_CarregarWEBCheckin_v2(pData, pHorario, pAgencia, pAlertaCheckIn);
END$$
DELIMITER ;
