-- Minutes to add to the database clock to get the local time of an agency: the UTC offset of the
-- agency's state (UF.TimeZone) less the database clock's own UTC offset at that moment.
-- 0 when the agency, its town or its state is unknown.
DROP FUNCTION IF EXISTS Func_FusoSeccLocal;
DELIMITER $$
CREATE FUNCTION Func_FusoSeccLocal(pSeccionamento_Id INT, pDataHora DATETIME) RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vTimeZone INT DEFAULT NULL;
  SELECT UF.TimeZone INTO vTimeZone
    FROM Seccionamento
    JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id
    JOIN UF ON UF.Id = Localidade.UF_Id
   WHERE Seccionamento.Id = pSeccionamento_Id
   LIMIT 1;
  IF vTimeZone IS NULL THEN
    RETURN 0;
  END IF;
  RETURN vTimeZone - TIMESTAMPDIFF(MINUTE, CONVERT_TZ(pDataHora, @@session.time_zone, '+00:00'), pDataHora);
END$$
DELIMITER ;
