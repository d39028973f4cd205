-- The first ticket of a ticket's substitution chain: from the ticket, step to the ticket it replaced
-- (the principal of its first substitution link, Tipo 3, by link id) until a ticket replaced none.
-- A ticket that replaced nothing is its own original. A link loop written by mistake ends the walk at
-- the last ticket before one already seen (so the answer does not depend on the loop's length);
-- at most 50 steps in any case; 0 for a NULL id.
DROP FUNCTION IF EXISTS Func_PassagemOriginal;
DELIMITER $$
CREATE FUNCTION Func_PassagemOriginal(pPassagem_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vAtual INT DEFAULT IFNULL(pPassagem_Id, 0);
  DECLARE vAnterior INT;
  DECLARE vPassos INT DEFAULT 0;
  DECLARE vVistos TEXT DEFAULT CONCAT(',', IFNULL(pPassagem_Id, 0), ',');
  WHILE vAtual <> 0 AND vPassos < 50 DO
    SET vAnterior = (SELECT V.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V
                      WHERE V.Passagem_Id_Vinculada = vAtual AND V.Tipo = 3
                      ORDER BY V.Id LIMIT 1);
    IF vAnterior IS NULL OR LOCATE(CONCAT(',', vAnterior, ','), vVistos) > 0 THEN
      RETURN vAtual;
    END IF;
    SET vVistos = CONCAT(vVistos, vAnterior, ',');
    SET vAtual = vAnterior;
    SET vPassos = vPassos + 1;
  END WHILE;
  RETURN vAtual;
END$$
DELIMITER ;
