-- The sale restriction of a trip that applies to a leg, seat, sale channel and kind of journey (its
-- Id; NULL when none applies). A restriction without stops or seat applies to every leg or seat; the
-- boarding and alighting stops fall back to the journey's ends when empty. Blocking restrictions
-- come before mere advice.
--   pTipo: the sale channel ("Agência", "Internet"); pTipoRestricao: "Conexão" for a leg of a
--   connection, "Ambos" for a direct journey.
DROP FUNCTION IF EXISTS Func_ViagemRestricaoVenda_Id;
DELIMITER $$
CREATE FUNCTION Func_ViagemRestricaoVenda_Id(pViagem_Id INT, pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pEmbarque VARCHAR(10), pDesembarque VARCHAR(10), pPoltrona INT, pTipo VARCHAR(20), pTipoRestricao VARCHAR(20))
RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vId INT DEFAULT NULL;
  SELECT R.Id INTO vId
    FROM ViagemRestricaoVenda R
   WHERE R.Viagem_Id = pViagem_Id
     AND R.Ativo = 1
     AND (R.Seccionamento_Id_Embarque IS NULL OR R.Seccionamento_Id_Embarque =
          (SELECT Id FROM Seccionamento WHERE Codigo = COALESCE(NULLIF(pEmbarque, ''), pOrigem)))
     AND (R.Seccionamento_Id_Desembarque IS NULL OR R.Seccionamento_Id_Desembarque =
          (SELECT Id FROM Seccionamento WHERE Codigo = COALESCE(NULLIF(pDesembarque, ''), pDestino)))
     AND (R.Poltrona IS NULL OR IFNULL(pPoltrona, 0) <= 0 OR R.Poltrona = pPoltrona)
     AND (R.TipoVenda = 'Ambos' OR R.TipoVenda = pTipo)
     AND (R.TipoTrecho = 'Ambos' OR R.TipoTrecho = IF(pTipoRestricao = 'Conexão', 'Conexão', 'Direto'))
   ORDER BY R.BloquearAproveitamento DESC, R.Id
   LIMIT 1;
  RETURN vId;
END$$
DELIMITER ;
