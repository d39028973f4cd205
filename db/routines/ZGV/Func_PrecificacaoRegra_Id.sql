-- The pricing rule of kind pTipo ("Própria" or "VedidIrir") that applies to a leg, or NULL. A NULL or
-- 0 id is no restriction asked; a schedule not given is the trip's, a line not given the schedule's.
-- Every restriction of a rule must hold (a NULL column holds always); the channel texts
-- "Agências próprias" and "Agência" both name the company's agencies. Among the rules that apply the
-- most specific wins (trip, schedule, line, stops, agency, category, channel, fare kind), then the
-- newest.
DROP FUNCTION IF EXISTS Func_PrecificacaoRegra_Id;
DELIMITER $$
CREATE FUNCTION Func_PrecificacaoRegra_Id(pTipo VARCHAR(20), pTarifaTipo VARCHAR(10), pViagemData DATE,
  pOrigem_Id INT, pDestino_Id INT, pEmbarque_Id INT, pDesembarque_Id INT, pAgencia_Id INT, pLinha_Id INT,
  pHorario_Id INT, pViagem_Id INT, pCategoria_Id INT, pCanalVenda VARCHAR(30))
RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vId INT DEFAULT NULL;
  DECLARE vViagem INT DEFAULT NULLIF(pViagem_Id, 0);
  DECLARE vHorario INT DEFAULT NULLIF(pHorario_Id, 0);
  DECLARE vLinha INT DEFAULT NULLIF(pLinha_Id, 0);
  DECLARE vCanal VARCHAR(30) DEFAULT IF(pCanalVenda IN ('Agências próprias', 'Agência'), 'Agência', pCanalVenda);
  IF vHorario IS NULL AND vViagem IS NOT NULL THEN
    SELECT Horario_Id INTO vHorario FROM Viagem WHERE Id = vViagem;
  END IF;
  IF vLinha IS NULL AND vHorario IS NOT NULL THEN
    SELECT Linha_Id INTO vLinha FROM Horario WHERE Id = vHorario;
  END IF;
  SELECT P.Id INTO vId
    FROM Precificacao.Precificacao P
   WHERE P.Tipo = pTipo AND P.Ativo = 1
     AND (P.DataInicial IS NULL OR P.DataInicial <= pViagemData)
     AND (P.DataFinal IS NULL OR P.DataFinal >= pViagemData)
     AND (P.CanalVenda IS NULL OR P.CanalVenda = vCanal)
     AND (P.TarifaTipo IS NULL OR pTarifaTipo IS NULL OR P.TarifaTipo = pTarifaTipo)
     AND (P.Viagem_Id IS NULL OR P.Viagem_Id = vViagem)
     AND (P.Horario_Id IS NULL OR P.Horario_Id = vHorario)
     AND (P.Linha_Id IS NULL OR P.Linha_Id = vLinha)
     AND (P.Categoria_Id IS NULL OR P.Categoria_Id = NULLIF(pCategoria_Id, 0))
     AND (P.Origem_Id IS NULL OR P.Origem_Id = NULLIF(pOrigem_Id, 0))
     AND (P.Destino_Id IS NULL OR P.Destino_Id = NULLIF(pDestino_Id, 0))
     AND (P.Embarque_Id IS NULL OR P.Embarque_Id = NULLIF(pEmbarque_Id, 0))
     AND (P.Desembarque_Id IS NULL OR P.Desembarque_Id = NULLIF(pDesembarque_Id, 0))
     AND (P.Agencia_Id IS NULL OR P.Agencia_Id = NULLIF(pAgencia_Id, 0))
   ORDER BY (P.Viagem_Id IS NOT NULL) DESC, (P.Horario_Id IS NOT NULL) DESC, (P.Linha_Id IS NOT NULL) DESC,
            (P.Embarque_Id IS NOT NULL) + (P.Desembarque_Id IS NOT NULL) + (P.Origem_Id IS NOT NULL)
              + (P.Destino_Id IS NOT NULL) DESC,
            (P.Agencia_Id IS NOT NULL) DESC, (P.Categoria_Id IS NOT NULL) DESC, (P.CanalVenda IS NOT NULL) DESC,
            (P.TarifaTipo IS NOT NULL) DESC, P.Id DESC
   LIMIT 1;
  RETURN vId;
END$$
DELIMITER ;
