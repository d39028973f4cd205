-- Whether a BPe is issued for a selling agency, trip, ticket type and fare (Func_BPeRegraEmissao).
DROP FUNCTION IF EXISTS Func_ConsConfigEmitirBPeTipoBilhete;
DELIMITER $$
CREATE FUNCTION Func_ConsConfigEmitirBPeTipoBilhete(pAgencia_Id INT, pViagem_Id INT, pTipoBilhete_Codigo VARCHAR(2), pTarifa DECIMAL(18,2)) RETURNS TINYINT(1)
READS SQL DATA
RETURN Func_BPeRegraEmissao(pAgencia_Id, pViagem_Id, NULL, pTipoBilhete_Codigo, pTarifa)$$
DELIMITER ;
