-- The message of the sale restriction that applies (Func_ViagemRestricaoVenda_Id); '' when none.
DROP FUNCTION IF EXISTS Func_VerificarViagemRestricaoVenda;
DELIMITER $$
CREATE FUNCTION Func_VerificarViagemRestricaoVenda(pViagem_Id INT, pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pEmbarque VARCHAR(10), pDesembarque VARCHAR(10), pPoltrona INT, pTipo VARCHAR(20), pTipoRestricao VARCHAR(20))
RETURNS VARCHAR(200)
READS SQL DATA
BEGIN
  DECLARE vId INT DEFAULT Func_ViagemRestricaoVenda_Id(pViagem_Id, pOrigem, pDestino, pEmbarque, pDesembarque,
                                                       pPoltrona, pTipo, pTipoRestricao);
  RETURN IFNULL((SELECT Mensagem FROM ViagemRestricaoVenda WHERE Id = vId), '');
END$$
DELIMITER ;
