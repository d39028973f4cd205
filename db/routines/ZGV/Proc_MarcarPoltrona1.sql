-- Marks a seat for a leg of a trip: one row (Semaforo_Id, Mensagem), the new seat lock's id, or the
-- refusal text with a NULL id. The lock is a row of MyOrb.MSGPA90 written in the caller's
-- transaction when there is one: this routine neither starts nor ends a transaction.
-- Sellers of one seat are serialised: a named lock per seat orders them, and
--   * inside a transaction the lock row is written first and the other locks are then read with a
--     locking read, so a second seller waits for the first one's transaction and then sees its lock
--     (its own row is taken back when refused);
--   * without one (each statement commits) the check and the write run under the named lock.
-- The last two arguments are unused.
DROP PROCEDURE IF EXISTS Proc_MarcarPoltrona1;
DELIMITER $$
CREATE PROCEDURE Proc_MarcarPoltrona1(
  IN pAgencia VARCHAR(10), IN pAgente VARCHAR(20), IN pLinha VARCHAR(10), IN pDataSaida DATE, IN pHoraSaida TIME,
  IN pSentido VARCHAR(5), IN pOrigem VARCHAR(10), IN pDestino VARCHAR(10), IN pEmbarque VARCHAR(10),
  IN pDesembarque VARCHAR(10), IN pTipoVeiculo_Id INT, IN pPoltrona INT, IN pPodeSobreporReserva TINYINT,
  IN pPassagem_Id INT, IN pDataViagem DATE, IN pHoraViagem TIME, IN pReservado1 VARCHAR(100),
  IN pReservado2 VARCHAR(100))
MODIFIES SQL DATA
BEGIN
  DECLARE vChave VARCHAR(64) DEFAULT CONCAT('MSGPA90/', pLinha, '/', pDataSaida, '/', pHoraSaida, '/',
                                            IF(pSentido IN ('1', 'Ida'), '1', '2'), '/', pPoltrona);
  DECLARE vTransacao TINYINT DEFAULT (@@in_transaction = 1 OR @@autocommit = 0);
  DECLARE vMensagem VARCHAR(255) DEFAULT NULL;
  DECLARE vId INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    DO RELEASE_LOCK(vChave);
    RESIGNAL;
  END;
  IF IFNULL(GET_LOCK(vChave, 20), 0) = 0 THEN
    SELECT NULL AS Semaforo_Id,
           CONCAT('Poltrona ', pPoltrona, ' em marcação por outro vendedor; tente novamente.') AS Mensagem;
  ELSE
    IF vTransacao THEN
      INSERT INTO MyOrb.MSGPA90 (Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb, Desemb,
        TipoVeiculo_Id, Poltrona, SobreporReserva, Passagem_Id, Viagem, HorPart, dGrav, cHoraGr, Sistema)
      VALUES (pAgencia, pAgente, pLinha, pDataSaida, pHoraSaida, IF(pSentido IN ('1', 'Ida'), '1', '2'), pOrigem,
        pDestino, pEmbarque, pDesembarque, pTipoVeiculo_Id, pPoltrona, IFNULL(pPodeSobreporReserva, 0), pPassagem_Id,
        pDataViagem, pHoraViagem, CURRENT_DATE, CURRENT_TIME, 'ZGV');
      SET vId = LAST_INSERT_ID();
      CALL Proc_VerificarImpedimentoPoltrona(pLinha, pDataSaida, pHoraSaida, pSentido, pEmbarque, pDesembarque,
        pPoltrona, pPodeSobreporReserva, pPassagem_Id, vId, 1, vMensagem);
      IF vMensagem IS NOT NULL THEN
        DELETE FROM MyOrb.MSGPA90 WHERE Id = vId;
        SET vId = NULL;
      END IF;
    ELSE
      CALL Proc_VerificarImpedimentoPoltrona(pLinha, pDataSaida, pHoraSaida, pSentido, pEmbarque, pDesembarque,
        pPoltrona, pPodeSobreporReserva, pPassagem_Id, NULL, 0, vMensagem);
      IF vMensagem IS NULL THEN
        INSERT INTO MyOrb.MSGPA90 (Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb, Desemb,
          TipoVeiculo_Id, Poltrona, SobreporReserva, Passagem_Id, Viagem, HorPart, dGrav, cHoraGr, Sistema)
        VALUES (pAgencia, pAgente, pLinha, pDataSaida, pHoraSaida, IF(pSentido IN ('1', 'Ida'), '1', '2'), pOrigem,
          pDestino, pEmbarque, pDesembarque, pTipoVeiculo_Id, pPoltrona, IFNULL(pPodeSobreporReserva, 0), pPassagem_Id,
          pDataViagem, pHoraViagem, CURRENT_DATE, CURRENT_TIME, 'ZGV');
        SET vId = LAST_INSERT_ID();
      END IF;
    END IF;
    DO RELEASE_LOCK(vChave);
    SELECT vId AS Semaforo_Id, vMensagem AS Mensagem;
  END IF;
END$$
DELIMITER ;
