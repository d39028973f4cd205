-- The licensing authority of a ticket's line (its abbreviation, else its name); NULL when the ticket,
-- its line or the line's authority is missing.
DROP FUNCTION IF EXISTS Func_ConsOrgaoReguladorPassagem;
DELIMITER $$
CREATE FUNCTION Func_ConsOrgaoReguladorPassagem(pPassagem_Id INT) RETURNS VARCHAR(60)
READS SQL DATA
BEGIN
  RETURN (
    SELECT IFNULL(NULLIF(P.Sigla, ''), P.Descricao)
      FROM MyOrb.MSGPA50 T
      JOIN Linha L ON L.Codigo = T.CodLin
      JOIN PoderConcedente P ON P.Id = L.PoderConcedente_Id
     WHERE T.Id = pPassagem_Id
     LIMIT 1);
END$$
DELIMITER ;
