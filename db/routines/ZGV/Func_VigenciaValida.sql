-- Whether a row with the validity period pVigencia_Id holds on pData: no period (NULL) always
-- holds; a period holds between its ends (a NULL end is open) unless it was cancelled.
DROP FUNCTION IF EXISTS Func_VigenciaValida;
DELIMITER $$
CREATE FUNCTION Func_VigenciaValida(pVigencia_Id INT, pData DATE) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  IF pVigencia_Id IS NULL THEN
    RETURN 1;
  END IF;
  RETURN EXISTS(SELECT 1 FROM Vigencia V
                 WHERE V.Id = pVigencia_Id
                   AND (V.DataInicial IS NULL OR V.DataInicial <= pData)
                   AND (V.DataFinal IS NULL OR V.DataFinal >= pData)
                   AND NOT EXISTS(SELECT 1 FROM VigenciaCancel C WHERE C.Vigencia_Id = V.Id));
END$$
DELIMITER ;
