-- The fare components of one leg (pEmbarque x pDesembarque) of a trip of line pLinha, as one row.
-- Mensagem is "OK" when a fare was found, else the reason (never empty); the amounts are then 0.
--   Linha               the line whose fare answered: with pBuscarLinhaEstadual = 1 and a leg inside
--                       one state, an intra-state line attached to pLinha (EstaduaisLinha) that has a
--                       fare for the leg; else pLinha
--   Tarifa, TarifaCalc  the fare (Tarifa row: exact direction, then typed, then latest period)
--   TarifaReferencial   the reference fare (the fare when the row has none)
--   Seguro              insurance of the leg's kilometres (TarifaSeguro), line rows first
--   TaxaEmbarque        the boarding agency's fee (TaxaEmbarque, newest valid row)
--   Adicional           sum of the additional fares of the fare line, or of pLinha when it has none
--   Pedagio, Balsa      tolls and ferries of pLinha whose kilometre mark lies inside the leg
--   KmTotal             kilometres of the leg on pLinha's route
--   DescontoRecurso     a line resource of pLinha with a discount that spans the leg: the fare times
--                       its percentage, to cents; KmRecurso its kilometres, TipoRecurso its fare basis,
--                       TarifaAntesDoRecurso the fare (0, 0, '' and the fare without one)
-- pTipoVeiculo 0 or unknown matches the rows for every vehicle type only; a NULL date is today;
-- pBuscarTarifaAdicional is accepted for the caller's contract (the list comes from
-- Proc_ConsTarifaAdicional_DS).
DROP PROCEDURE IF EXISTS Proc_ConsTarifaDS;
DELIMITER $$
CREATE PROCEDURE Proc_ConsTarifaDS(pLinha VARCHAR(10), pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pEmbarque VARCHAR(10), pDesembarque VARCHAR(10), pTipoVeiculo INT, pDataOperacao DATE,
  pBuscarLinhaEstadual INT, pBuscarTarifaAdicional INT)
BEGIN
  DECLARE vData DATE DEFAULT IFNULL(pDataOperacao, CURRENT_DATE);
  DECLARE vTipo INT DEFAULT IFNULL(pTipoVeiculo, 0);
  DECLARE vMensagem VARCHAR(200) DEFAULT 'OK';
  DECLARE vLinha_Id INT DEFAULT (SELECT Id FROM Linha WHERE Codigo = pLinha LIMIT 1);
  DECLARE vEmbarque_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pEmbarque LIMIT 1);
  DECLARE vDesembarque_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pDesembarque LIMIT 1);
  DECLARE vEstadual TINYINT DEFAULT 0;
  DECLARE vTarifaLinha_Id INT DEFAULT NULL;
  DECLARE vTarifaLinha VARCHAR(10) DEFAULT '';
  DECLARE vTarifa DECIMAL(18,4) DEFAULT 0;
  DECLARE vReferencial DECIMAL(18,4) DEFAULT 0;
  DECLARE vSeguro DECIMAL(18,4) DEFAULT 0;
  DECLARE vTaxa DECIMAL(18,4) DEFAULT 0;
  DECLARE vAdicional DECIMAL(18,4) DEFAULT NULL;
  DECLARE vPedagio DECIMAL(18,4) DEFAULT 0;
  DECLARE vBalsa DECIMAL(18,4) DEFAULT 0;
  DECLARE vDescontoRecurso DECIMAL(18,4) DEFAULT 0;
  DECLARE vKmRecurso DECIMAL(18,4) DEFAULT 0;
  DECLARE vTipoRecurso VARCHAR(30) DEFAULT '';
  DECLARE vKmEmbarque DECIMAL(10,2) DEFAULT NULL;
  DECLARE vKmDesembarque DECIMAL(10,2) DEFAULT NULL;
  DECLARE vKmDe DECIMAL(10,2) DEFAULT 0;
  DECLARE vKmAte DECIMAL(10,2) DEFAULT 0;
  DECLARE vSentido VARCHAR(5) DEFAULT 'Ida';

  IF vLinha_Id IS NULL THEN
    SET vMensagem = CONCAT('Linha não cadastrada: ', IFNULL(pLinha, ''));
  ELSEIF vEmbarque_Id IS NULL THEN
    SET vMensagem = CONCAT('Seccionamento de embarque não cadastrado: ', IFNULL(pEmbarque, ''));
  ELSEIF vDesembarque_Id IS NULL THEN
    SET vMensagem = CONCAT('Seccionamento de desembarque não cadastrado: ', IFNULL(pDesembarque, ''));
  ELSE
    SET vEstadual = IF(pBuscarLinhaEstadual = 1, Func_VerificaTrechoEstadual(pEmbarque, pDesembarque), 0);
    SELECT T.Linha_Id, L.Codigo, T.Valor, IFNULL(T.ValorReferencial, T.Valor)
      INTO vTarifaLinha_Id, vTarifaLinha, vTarifa, vReferencial
      FROM Tarifa T
      JOIN Linha L ON L.Id = T.Linha_Id
      LEFT JOIN Vigencia V ON V.Id = T.Vigencia_Id
     WHERE (T.Linha_Id = vLinha_Id
            OR (vEstadual = 1 AND T.Linha_Id IN (SELECT E.Linha_Id_Estadual FROM EstaduaisLinha E
                                                   WHERE E.Linha_Id = vLinha_Id)))
       AND ((T.Seccionamento_Id_Origem = vEmbarque_Id AND T.Seccionamento_Id_Destino = vDesembarque_Id)
            OR (T.Seccionamento_Id_Origem = vDesembarque_Id AND T.Seccionamento_Id_Destino = vEmbarque_Id))
       AND (T.TipoVeiculo_Id IS NULL OR T.TipoVeiculo_Id = vTipo)
       AND Func_VigenciaValida(T.Vigencia_Id, vData)
     ORDER BY T.Linha_Id = vLinha_Id, T.Seccionamento_Id_Origem <> vEmbarque_Id, T.TipoVeiculo_Id IS NULL,
              V.DataInicial IS NULL, V.DataInicial DESC, T.Id DESC
     LIMIT 1;
    IF vTarifaLinha_Id IS NULL THEN
      SET vMensagem = 'Tarifa não disponível para origem x destino.';
    END IF;
  END IF;

  IF vMensagem = 'OK' THEN
    SET vKmEmbarque = Func_LinhaKmSecc(pLinha, 'Ida', pEmbarque);
    SET vKmDesembarque = Func_LinhaKmSecc(pLinha, 'Ida', pDesembarque);
    IF vKmEmbarque IS NOT NULL AND vKmDesembarque IS NOT NULL THEN
      SET vKmDe = LEAST(vKmEmbarque, vKmDesembarque);
      SET vKmAte = GREATEST(vKmEmbarque, vKmDesembarque);
      SET vSentido = IF(vKmDesembarque >= vKmEmbarque, 'Ida', 'Volta');
    END IF;

    SELECT S.Valor INTO vSeguro
      FROM TarifaSeguro S
     WHERE (S.Linha_Id IS NULL OR S.Linha_Id = vLinha_Id)
       AND vKmAte - vKmDe BETWEEN S.KmInicial AND S.KmFinal
       AND Func_VigenciaValida(S.Vigencia_Id, vData)
     ORDER BY S.Linha_Id IS NULL, S.Id DESC
     LIMIT 1;

    SELECT X.Valor INTO vTaxa
      FROM TaxaEmbarque X
     WHERE X.Seccionamento_id = vEmbarque_Id AND Func_VigenciaValida(X.Vigencia_Id, vData)
     ORDER BY X.Id DESC
     LIMIT 1;

    SELECT SUM(A.Valor) INTO vAdicional
      FROM TarifaAdicional A
     WHERE A.Linha_Id = vTarifaLinha_Id
       AND Func_TarifaAdicionalAplica(A.Seccionamento_Id_Origem, A.Seccionamento_Id_Destino, A.TipoVeiculo_Id,
             A.Vigencia_Id, vEmbarque_Id, vDesembarque_Id, vTipo, vData);
    IF vAdicional IS NULL AND vTarifaLinha_Id <> vLinha_Id THEN
      SELECT SUM(A.Valor) INTO vAdicional
        FROM TarifaAdicional A
       WHERE A.Linha_Id = vLinha_Id
         AND Func_TarifaAdicionalAplica(A.Seccionamento_Id_Origem, A.Seccionamento_Id_Destino, A.TipoVeiculo_Id,
               A.Vigencia_Id, vEmbarque_Id, vDesembarque_Id, vTipo, vData);
    END IF;

    SELECT IFNULL(SUM(P.Valor), 0) INTO vPedagio
      FROM Pedagio P
     WHERE P.Linha_Id = vLinha_Id AND P.KmPercurso > vKmDe AND P.KmPercurso <= vKmAte
       AND (P.Sentido IS NULL OR P.Sentido = vSentido)
       AND (P.TipoVeiculo_Id IS NULL OR P.TipoVeiculo_Id = vTipo)
       AND Func_VigenciaValida(P.Vigencia_Id, vData);

    SELECT IFNULL(SUM(B.Valor), 0) INTO vBalsa
      FROM Balsa B
     WHERE B.Linha_Id = vLinha_Id AND B.KmPercurso > vKmDe AND B.KmPercurso <= vKmAte
       AND (B.TipoVeiculo_Id IS NULL OR B.TipoVeiculo_Id = vTipo)
       AND Func_VigenciaValida(B.Vigencia_Id, vData);

    SELECT ROUND(vTarifa * R.DescontoPercentual / 100, 2),
           ABS(Func_LinhaKmSecc(pLinha, 'Ida', D.Codigo) - Func_LinhaKmSecc(pLinha, 'Ida', O.Codigo)),
           IFNULL(R.TipoTarifa, '')
      INTO vDescontoRecurso, vKmRecurso, vTipoRecurso
      FROM LinhaRecurso R
      JOIN Seccionamento O ON O.Id = R.Seccionamento_Id_Origem
      JOIN Seccionamento D ON D.Id = R.Seccionamento_Id_Destino
     WHERE R.Linha_Id = vLinha_Id AND R.Ativo = 1 AND R.DescontoPercentual > 0
       AND vKmEmbarque IS NOT NULL AND vKmDesembarque IS NOT NULL
       AND Func_LinhaKmSecc(pLinha, 'Ida', O.Codigo) <= vKmDe
       AND Func_LinhaKmSecc(pLinha, 'Ida', D.Codigo) >= vKmAte
     ORDER BY R.Id
     LIMIT 1;
  ELSE
    SET vTarifaLinha = IFNULL(pLinha, '');
  END IF;

  SELECT vMensagem AS Mensagem, vTarifaLinha AS Linha,
         vTarifa AS TarifaCalc, vTarifa AS Tarifa, vReferencial AS TarifaReferencial,
         vSeguro AS Seguro, vTaxa AS TaxaEmbarque, IFNULL(vAdicional, 0) AS Adicional,
         vPedagio AS Pedagio, vBalsa AS Balsa, vDescontoRecurso AS DescontoRecurso,
         CAST(vKmAte - vKmDe AS DECIMAL(18,4)) AS KmTotal, vKmRecurso AS KmRecurso,
         vTarifa AS TarifaAntesDoRecurso, vTipoRecurso AS TipoRecurso;
END$$
DELIMITER ;
