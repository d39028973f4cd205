-- The digits of a text as a number: "1.0.0.10" gives 10010, "V2-3" gives 23, a text without digits 0.
-- Version texts sort by it; read as a number, a longer build sorts above a shorter one of the same
-- release ("1.0.0.10" above "1.0.0.9").
DROP FUNCTION IF EXISTS Func_Digits;
DELIMITER $$
CREATE FUNCTION Func_Digits(pTexto VARCHAR(255)) RETURNS DECIMAL(65,0)
DETERMINISTIC NO SQL
BEGIN
  DECLARE i INT DEFAULT 1;
  DECLARE c CHAR(1);
  DECLARE vDigitos VARCHAR(255) DEFAULT '';
  IF pTexto IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE i <= CHAR_LENGTH(pTexto) DO
    SET c = SUBSTRING(pTexto, i, 1);
    IF c BETWEEN '0' AND '9' THEN
      SET vDigitos = CONCAT(vDigitos, c);
    END IF;
    SET i = i + 1;
  END WHILE;
  IF vDigitos = '' THEN
    RETURN 0;
  END IF;
  RETURN CAST(LEFT(vDigitos, 65) AS DECIMAL(65,0));
END$$
DELIMITER ;
