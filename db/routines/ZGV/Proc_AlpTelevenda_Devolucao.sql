-- The later refund of a phone-sale ALP, found by its receipt code: the code of its card settlement
-- (AlpAcertoTEF to AcertoTEF.Codigo) or, without one, of its payment receipt (AlpRecebimento). Records
-- one ALPDevolucao row (Situacao "1", refund) with the user, agent, agency, dates, remark, card receipt
-- and settlement given, and cancels ("C") the ALP's reserved tickets. The ALP row is locked first, so
-- that two refunds of one ALP take turns; an ALP already refunded is left as it is, one with a
-- counterpart is refused. A code that names
-- no ALP, or more than one, raises and writes nothing. Called inside a transaction it moves with it;
-- called outside one, it runs in a transaction of its own.
DROP PROCEDURE IF EXISTS Proc_AlpTelevenda_Devolucao;
DELIMITER $$
CREATE PROCEDURE Proc_AlpTelevenda_Devolucao(pCodigo VARCHAR(60), pUsuario_Id INT, pAgente_Id INT, pAgencia_Id INT,
  pDataOperacao DATE, pDataRegistro DATE, pHoraRegistro TIME, pObs VARCHAR(50), pComprovanteTEF TEXT,
  pAcertoTEF_Id INT)
BEGIN
  DECLARE vPropria TINYINT(1) DEFAULT (@@in_transaction = 0);
  DECLARE vQtd INT DEFAULT 0;
  DECLARE vAlp INT DEFAULT NULL;
  DECLARE vMsg VARCHAR(128) DEFAULT
    CONCAT('Não é possivel efetuar a devolução desta ALP.', CHAR(13), 'A contra paritda ja foi emitida.');
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropria THEN ROLLBACK; END IF;
    RESIGNAL;
  END;

  IF pCodigo IS NULL OR pCodigo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Código de recebimento da ALP não informado.';
  END IF;
  IF vPropria THEN START TRANSACTION; END IF;

  -- The settlement code is a number; a receipt code is compared as text.
  SELECT COUNT(DISTINCT AT.ALP_Id), MIN(AT.ALP_Id) INTO vQtd, vAlp
    FROM AlpAcertoTEF AT JOIN AcertoTEF T ON T.Id = AT.AcertoTEF_Id
   WHERE pCodigo REGEXP '^[0-9]+$' AND T.Codigo = CAST(pCodigo AS UNSIGNED) AND T.Codigo > 0;
  IF vQtd = 0 THEN
    SELECT COUNT(DISTINCT ALP_Id), MIN(ALP_Id) INTO vQtd, vAlp FROM AlpRecebimento WHERE CodigoRecebimento = pCodigo;
  END IF;
  IF vQtd = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ALP do recebimento não encontrada.';
  END IF;
  IF vQtd > 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Código de recebimento de mais de uma ALP.';
  END IF;

  SELECT Id INTO vAlp FROM ALP WHERE Id = vAlp FOR UPDATE;
  -- Under the lock: a counterpart written since the caller's check still refuses.
  IF EXISTS (SELECT 1 FROM ALPContraPartida WHERE ALP_Id = vAlp) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ALPDevolucao WHERE ALP_Id = vAlp) THEN
    INSERT INTO ALPDevolucao (ALP_Id, Usuario_Id, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente,
                              DataOperacao, DataRegistro, HoraRegistro, Obs, Situacao, ComprovanteTEF, AcertoTEF_Id)
    VALUES (vAlp, pUsuario_Id, pAgente_Id, pAgencia_Id, pDataOperacao, pDataRegistro, pHoraRegistro, pObs, '1',
            pComprovanteTEF, pAcertoTEF_Id);
    UPDATE MyOrb.MSGPA50 M JOIN ALPPassagemReserva R ON R.MSGPA50_Id = M.Id
      JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id
       SET M.SitBilh = 'C'
     WHERE AP.ALP_Id = vAlp;
  END IF;
  IF vPropria THEN COMMIT; END IF;
END$$
DELIMITER ;
