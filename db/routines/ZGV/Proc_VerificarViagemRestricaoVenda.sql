-- The sale restriction that applies (Func_ViagemRestricaoVenda_Id), left in the table
-- Proc_VerificarViagemRestricaoVenda of the connection: no row when none applies, else its
-- BloquearAproveitamento (1 refuses the sale) and Mensagem.
DROP PROCEDURE IF EXISTS Proc_VerificarViagemRestricaoVenda;
DELIMITER $$
CREATE PROCEDURE Proc_VerificarViagemRestricaoVenda(pViagem_Id INT, pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pEmbarque VARCHAR(10), pDesembarque VARCHAR(10), pPoltrona INT, pTipo VARCHAR(20), pTipoRestricao VARCHAR(20))
BEGIN
  DECLARE vId INT DEFAULT Func_ViagemRestricaoVenda_Id(pViagem_Id, pOrigem, pDestino, pEmbarque, pDesembarque,
                                                       pPoltrona, pTipo, pTipoRestricao);
  DROP TEMPORARY TABLE IF EXISTS Proc_VerificarViagemRestricaoVenda;
  CREATE TEMPORARY TABLE Proc_VerificarViagemRestricaoVenda ENGINE=MEMORY
  SELECT R.BloquearAproveitamento, R.Mensagem
    FROM ViagemRestricaoVenda R
   WHERE R.Id = vId;
END$$
DELIMITER ;
