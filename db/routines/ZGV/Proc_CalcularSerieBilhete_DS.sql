-- The series and the next BPe ticket number of a company, agency and model: one row (Serie, Bilhete),
-- or no row when that company, agency and model have no numbering. Both come in the form the ticket
-- record stores them (Serie left-padded with blanks to 5, Bilhete with "0" to 10), so that a caller may
-- write them as returned. Each number is handed out once:
-- the counter row stays locked until the transaction that took the number ends, so a concurrent
-- caller waits for it. Called inside a transaction the counter moves with it (a rollback gives the
-- number back, leaving no gap); called outside one, it takes and commits the number in a
-- transaction of its own.
DROP PROCEDURE IF EXISTS Proc_CalcularSerieBilhete_DS;
DELIMITER $$
CREATE PROCEDURE Proc_CalcularSerieBilhete_DS(pAgencia VARCHAR(10), pEmpresa VARCHAR(10), pModelo VARCHAR(20))
BEGIN
  DECLARE vPropria TINYINT(1) DEFAULT (@@in_transaction = 0);
  DECLARE vId INT DEFAULT NULL;
  DECLARE vSerie VARCHAR(5) DEFAULT NULL;
  DECLARE vBilhete INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropria THEN ROLLBACK; END IF;
    RESIGNAL;
  END;

  IF vPropria THEN START TRANSACTION; END IF;
  SELECT Id, Serie, UltimoBilhete + 1 INTO vId, vSerie, vBilhete
    FROM BPeNumeracao
   WHERE Empresa = pEmpresa AND Agencia = pAgencia AND Modelo = pModelo
   FOR UPDATE;
  IF vId IS NOT NULL THEN
    UPDATE BPeNumeracao SET UltimoBilhete = vBilhete WHERE Id = vId;
  END IF;
  IF vPropria THEN COMMIT; END IF;

  SELECT LPAD(vSerie, 5, ' ') AS Serie, LPAD(vBilhete, 10, '0') AS Bilhete FROM DUAL WHERE vId IS NOT NULL;
END$$
DELIMITER ;
