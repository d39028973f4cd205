-- Whether a seat may still be sold on a leg: leaves one row in the connection's temporary table
-- Proc_VerificarPoltrona, whose Mensagem is the refusal text or NULL. The caller's own lock
-- (pSemaforo_Id) does not refuse it.
DROP PROCEDURE IF EXISTS Proc_VerificarPoltrona;
DELIMITER $$
CREATE PROCEDURE Proc_VerificarPoltrona(
  IN pAgencia VARCHAR(10), IN pAgente VARCHAR(20), IN pLinha VARCHAR(10), IN pDataSaida DATE, IN pHoraSaida TIME,
  IN pSentido VARCHAR(5), IN pEmbarque VARCHAR(10), IN pDesembarque VARCHAR(10), IN pPoltrona INT,
  IN pPodeSobreporReserva TINYINT, IN pPassagem_Id INT, IN pSemaforo_Id INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vMensagem VARCHAR(255) DEFAULT NULL;
  DROP TEMPORARY TABLE IF EXISTS Proc_VerificarPoltrona;
  CREATE TEMPORARY TABLE Proc_VerificarPoltrona (Mensagem VARCHAR(255) NULL);
  CALL Proc_VerificarImpedimentoPoltrona(pLinha, pDataSaida, pHoraSaida, pSentido, pEmbarque, pDesembarque,
    pPoltrona, pPodeSobreporReserva, pPassagem_Id, pSemaforo_Id, 0, vMensagem);
  INSERT INTO Proc_VerificarPoltrona (Mensagem) VALUES (vMensagem);
END$$
DELIMITER ;
