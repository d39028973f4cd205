-- Whether a BPe is issued for a selling agency and trip, whatever else (Func_BPeRegraEmissao): the two-argument form of Func_ConsConfigEmitirBPe, which one function cannot take beside its five.
DROP FUNCTION IF EXISTS Func_ConsConfigEmitirBPeViagem;
DELIMITER $$
CREATE FUNCTION Func_ConsConfigEmitirBPeViagem(pAgencia_Id INT, pViagem_Id INT) RETURNS TINYINT(1)
READS SQL DATA
RETURN Func_BPeRegraEmissao(pAgencia_Id, pViagem_Id, NULL, NULL, NULL)$$
DELIMITER ;
