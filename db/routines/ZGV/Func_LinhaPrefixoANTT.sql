-- The prefix under which a line is registered with the regulator, for a ticket of a category sold at a
-- moment: the line's first PrefixoLinha (its federal prefix when it has one, else its own prefix); ''
-- for a line without one. The category and the moment leave room for prefixes that vary with them.
DROP FUNCTION IF EXISTS Func_LinhaPrefixoANTT;
DELIMITER $$
CREATE FUNCTION Func_LinhaPrefixoANTT(pLinha VARCHAR(10), pCategoria VARCHAR(10), pDataHora DATETIME)
RETURNS VARCHAR(20) CHARSET utf8mb4
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT IFNULL(PL.PrefixoANTT, PL.Prefixo) FROM PrefixoLinha PL
                   JOIN Linha L ON L.Id = PL.Linha_Id
                  WHERE CAST(L.Id AS CHAR) = pLinha OR L.Codigo = pLinha
                  ORDER BY (CAST(L.Id AS CHAR) = pLinha) DESC, PL.Id LIMIT 1), '');
END$$
DELIMITER ;
