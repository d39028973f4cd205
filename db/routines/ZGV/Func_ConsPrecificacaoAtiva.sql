-- 1 when an own pricing rule applies to the leg (Func_PrecificacaoRegra_Id), else 0. The sale date
-- is the day the leg is priced; a rule is looked for on the travel date.
DROP FUNCTION IF EXISTS Func_ConsPrecificacaoAtiva;
DELIMITER $$
CREATE FUNCTION Func_ConsPrecificacaoAtiva(pVendaData DATE, pViagemData DATE, pOrigem_Id INT, pDestino_Id INT,
  pEmbarque_Id INT, pDesembarque_Id INT, pAgencia_Id INT, pLinha_Id INT, pHorario_Id INT, pViagem_Id INT,
  pCategoria_Id INT, pCanalVenda VARCHAR(30))
RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN Func_PrecificacaoRegra_Id('Própria', NULL, pViagemData, pOrigem_Id, pDestino_Id, pEmbarque_Id,
    pDesembarque_Id, pAgencia_Id, pLinha_Id, pHorario_Id, pViagem_Id, pCategoria_Id, pCanalVenda) IS NOT NULL;
END$$
DELIMITER ;
