-- 1 when a rule of the outside pricing service applies to the leg (Func_PrecificacaoRegra_Id), else 0.
DROP FUNCTION IF EXISTS Func_ConsPrecificacaoVedidirir;
DELIMITER $$
CREATE FUNCTION Func_ConsPrecificacaoVedidirir(pVendaData DATE, pViagemData DATE, pOrigem_Id INT, pDestino_Id INT,
  pEmbarque_Id INT, pDesembarque_Id INT, pAgencia_Id INT, pLinha_Id INT, pHorario_Id INT, pCategoria_Id INT,
  pCanalVenda VARCHAR(30))
RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN Func_PrecificacaoRegra_Id('VedidIrir', NULL, pViagemData, pOrigem_Id, pDestino_Id, pEmbarque_Id,
    pDesembarque_Id, pAgencia_Id, pLinha_Id, pHorario_Id, NULL, pCategoria_Id, pCanalVenda) IS NOT NULL;
END$$
DELIMITER ;
