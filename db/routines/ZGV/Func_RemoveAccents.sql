-- A text with the accents of Portuguese (and the other Latin-1 letters) taken off: "São João" gives
-- "Sao Joao". Case is kept.
DROP FUNCTION IF EXISTS Func_RemoveAccents;
DELIMITER $$
CREATE FUNCTION Func_RemoveAccents(pTexto VARCHAR(255)) RETURNS VARCHAR(255) CHARSET utf8mb4
DETERMINISTIC NO SQL
BEGIN
  DECLARE vCom VARCHAR(64) CHARSET utf8mb4 DEFAULT 'ÁÀÂÃÄÅáàâãäåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñÝýÿ';
  DECLARE vSem VARCHAR(64) CHARSET utf8mb4 DEFAULT 'AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy';
  DECLARE i INT DEFAULT 1;
  DECLARE vTexto VARCHAR(255) CHARSET utf8mb4 DEFAULT pTexto;
  IF vTexto IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE i <= CHAR_LENGTH(vCom) DO
    SET vTexto = REPLACE(vTexto COLLATE utf8mb4_bin, SUBSTRING(vCom, i, 1), SUBSTRING(vSem, i, 1));
    SET i = i + 1;
  END WHILE;
  RETURN vTexto;
END$$
DELIMITER ;
