-- The receipt code of a sale's or a pre-paid voucher's card payment, as the ticket documents show it.
-- pTipo "Venda": the code of the latest card settlement of the sale's settlement plans. pTipo "ALP":
-- the latest receipt code recorded for the voucher, else the code of the latest card settlement of
-- its settlement plans. A settlement without a code of its own counts by its id. NULL when there is
-- none, or for any other pTipo.
DROP FUNCTION IF EXISTS Func_ConsAcertoTEF;
DELIMITER $$
CREATE FUNCTION Func_ConsAcertoTEF(pTipo VARCHAR(10), pId INT) RETURNS VARCHAR(60)
READS SQL DATA
BEGIN
  DECLARE vCodigo VARCHAR(60) DEFAULT NULL;
  IF pTipo = 'Venda' THEN
    SET vCodigo = (SELECT CAST(IFNULL(T.Codigo, T.Id) AS CHAR)
                     FROM VendaPlanoAcerto VPA
                     JOIN PlanoAcertoTEF PAT ON PAT.PlanoAcerto_Id = VPA.PlanoAcerto_Id
                     JOIN AcertoTEF T ON T.Id = PAT.AcertoTEF_Id
                    WHERE VPA.Venda_Id = pId
                    ORDER BY T.Id DESC LIMIT 1);
  ELSEIF pTipo = 'ALP' THEN
    SET vCodigo = IFNULL(
      (SELECT R.CodigoRecebimento FROM AlpRecebimento R
        WHERE R.ALP_Id = pId AND R.CodigoRecebimento IS NOT NULL AND R.CodigoRecebimento <> ''
        ORDER BY R.Id DESC LIMIT 1),
      (SELECT CAST(IFNULL(T.Codigo, T.Id) AS CHAR)
         FROM ALPPlanoAcerto AP
         JOIN PlanoAcertoTEF PAT ON PAT.PlanoAcerto_Id = AP.PlanoAcerto_Id
         JOIN AcertoTEF T ON T.Id = PAT.AcertoTEF_Id
        WHERE AP.ALP_Id = pId
        ORDER BY T.Id DESC LIMIT 1));
  END IF;
  RETURN vCodigo;
END$$
DELIMITER ;
