-- The outside pricing service's rule of a leg: one row (ExisteRegraDePoltrona, ExisteRegraDeAproveitamento,
-- Id) when one applies, no row otherwise. A rule with active seat rows prices only those seats; one with
-- occupancy bands only the seats of those bands. The employee is accepted for the rules that name one.
DROP PROCEDURE IF EXISTS Proc_ConsPrecificacaoVedidirir;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPrecificacaoVedidirir(pVendaData DATE, pViagemData DATE, pLinha_Id INT, pHorario_Id INT,
  pViagem_Id INT, pOrigem_Id INT, pDestino_Id INT, pEmbarque_Id INT, pDesembarque_Id INT, pCategoria_Id INT,
  pAgencia_Id INT, pFuncionario_Id INT)
READS SQL DATA
BEGIN
  DECLARE vId INT DEFAULT Func_PrecificacaoRegra_Id('VedidIrir', NULL, pViagemData, pOrigem_Id, pDestino_Id,
    pEmbarque_Id, pDesembarque_Id, pAgencia_Id, pLinha_Id, pHorario_Id, pViagem_Id, pCategoria_Id, 'Agência');
  SELECT EXISTS(SELECT 1 FROM Precificacao.PrecificacaoPoltrona PP
                 WHERE PP.Precificacao_Id = P.Id AND PP.Ativo = 1) AS ExisteRegraDePoltrona,
         EXISTS(SELECT 1 FROM Precificacao.PrecificacaoAproveitamento PA
                 WHERE PA.Precificacao_Id = P.Id) AS ExisteRegraDeAproveitamento,
         P.Id
    FROM Precificacao.Precificacao P
   WHERE P.Id = vId;
END$$
DELIMITER ;
