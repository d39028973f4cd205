-- The schedule searches of several legs in one call: pTrechos is a JSON array with one array per leg
-- holding the thirteen arguments of Proc_ConsHorarios in its order (dates "yyyy-mm-dd", times
-- "hh:mm:ss", null for a filter not given). Each leg's rows of that routine are left, in the routine's
-- own columns after Trecho (the leg's position from 0), in the table Proc_ConsHorariosTrechos of the
-- connection. An empty array leaves no table.
DROP PROCEDURE IF EXISTS Proc_ConsHorariosTrechos;
DELIMITER $$
CREATE PROCEDURE Proc_ConsHorariosTrechos(pTrechos LONGTEXT)
BEGIN
  DECLARE i INT DEFAULT 0;
  DECLARE n INT DEFAULT IFNULL(JSON_LENGTH(pTrechos), 0);
  DECLARE t LONGTEXT;
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsHorariosTrechos;
  WHILE i < n DO
    SET t = JSON_EXTRACT(pTrechos, CONCAT('$[', i, ']'));
    CALL Proc_ConsHorarios(JSON_VALUE(t, '$[0]'), JSON_VALUE(t, '$[1]'), JSON_VALUE(t, '$[2]'),
      JSON_VALUE(t, '$[3]'), JSON_VALUE(t, '$[4]'), JSON_VALUE(t, '$[5]'), JSON_VALUE(t, '$[6]'),
      JSON_VALUE(t, '$[7]'), JSON_VALUE(t, '$[8]'), JSON_VALUE(t, '$[9]'), JSON_VALUE(t, '$[10]'),
      JSON_VALUE(t, '$[11]'), JSON_VALUE(t, '$[12]'));
    IF i = 0 THEN
      CREATE TEMPORARY TABLE Proc_ConsHorariosTrechos AS SELECT CAST(0 AS INT) AS Trecho, P.* FROM Proc_ConsHorarios P LIMIT 0;
    END IF;
    INSERT INTO Proc_ConsHorariosTrechos SELECT i, P.* FROM Proc_ConsHorarios P;
    SET i = i + 1;
  END WHILE;
END$$
DELIMITER ;
