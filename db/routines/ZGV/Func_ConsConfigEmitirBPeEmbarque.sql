-- Whether a BPe is issued for a selling agency, trip and boarding agency (Func_BPeRegraEmissao).
DROP FUNCTION IF EXISTS Func_ConsConfigEmitirBPeEmbarque;
DELIMITER $$
CREATE FUNCTION Func_ConsConfigEmitirBPeEmbarque(pAgencia_Id INT, pViagem_Id INT, pEmbarque_Id INT) RETURNS TINYINT(1)
READS SQL DATA
RETURN Func_BPeRegraEmissao(pAgencia_Id, pViagem_Id, pEmbarque_Id, NULL, NULL)$$
DELIMITER ;
