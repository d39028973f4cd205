-- Whether a BPe is issued (1) or not (0) for a selling agency, trip, boarding agency, ticket type and
-- fare, by the rules of BPeRegraEmissao. An argument the caller does not ask (NULL) holds only for the
-- rules without that criterion; the trip gives its line (Horario.Linha_Id), none for a trip that does
-- not exist. TarifaZero 1 holds for a fare of 0, 0 for a fare above 0.
DROP FUNCTION IF EXISTS Func_BPeRegraEmissao;
DELIMITER $$
CREATE FUNCTION Func_BPeRegraEmissao(pAgencia_Id INT, pViagem_Id INT, pEmbarque_Id INT, pTipoBilhete_Codigo VARCHAR(2),
                                     pTarifa DECIMAL(18,2)) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vLinha_Id INT DEFAULT NULL;
  SELECT H.Linha_Id INTO vLinha_Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id WHERE V.Id = pViagem_Id LIMIT 1;
  RETURN IFNULL((
    SELECT R.Emite
      FROM BPeRegraEmissao R
     WHERE R.Ativo = 1
       AND (R.Seccionamento_Id IS NULL OR R.Seccionamento_Id = pAgencia_Id)
       AND (R.Embarque_Id IS NULL OR R.Embarque_Id = pEmbarque_Id)
       AND (R.Linha_Id IS NULL OR R.Linha_Id = vLinha_Id)
       AND (R.TipoBilhete_Codigo IS NULL OR R.TipoBilhete_Codigo = pTipoBilhete_Codigo)
       AND (R.TarifaZero IS NULL OR R.TarifaZero = (pTarifa = 0))
     ORDER BY (R.Seccionamento_Id IS NOT NULL) + (R.Embarque_Id IS NOT NULL) + (R.Linha_Id IS NOT NULL)
              + (R.TipoBilhete_Codigo IS NOT NULL) + (R.TarifaZero IS NOT NULL) DESC, R.Id DESC
     LIMIT 1), 0);
END$$
DELIMITER ;
