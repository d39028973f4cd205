-- The description of a line by its code: the names of its origin and destination agencies joined
-- by " x "; the line's own description when an end is unknown; empty for no such line.
DROP FUNCTION IF EXISTS Func_LinhaDescricao;
DELIMITER $$
CREATE FUNCTION Func_LinhaDescricao(pLinha_Codigo VARCHAR(10)) RETURNS VARCHAR(200)
READS SQL DATA
BEGIN
  DECLARE vDescricao VARCHAR(200) DEFAULT NULL;
  SELECT COALESCE(CONCAT(Origem.Nome, ' x ', Destino.Nome), Linha.Descricao, '') INTO vDescricao
    FROM Linha
    LEFT JOIN Seccionamento Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id
    LEFT JOIN Seccionamento Destino ON Destino.Id = Linha.SeccionamentoDestino_Id
   WHERE Linha.Codigo = pLinha_Codigo
   LIMIT 1;
  RETURN COALESCE(vDescricao, '');
END$$
DELIMITER ;
