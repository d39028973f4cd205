-- Whether a BPe is issued for a selling agency, trip, boarding agency, ticket type and fare (Func_BPeRegraEmissao).
DROP FUNCTION IF EXISTS Func_ConsConfigEmitirBPe;
DELIMITER $$
CREATE FUNCTION Func_ConsConfigEmitirBPe(pAgencia_Id INT, pViagem_Id INT, pEmbarque_Id INT, pTipoBilhete_Codigo VARCHAR(2), pTarifa DECIMAL(18,2)) RETURNS TINYINT(1)
READS SQL DATA
RETURN Func_BPeRegraEmissao(pAgencia_Id, pViagem_Id, pEmbarque_Id, pTipoBilhete_Codigo, pTarifa)$$
DELIMITER ;
