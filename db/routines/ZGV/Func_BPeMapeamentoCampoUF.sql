-- The value a state's BPe wants for one field of one row (BPeMapeamentoCampoUF); NULL when the
-- state maps nothing for it, so that the caller falls back to its own value.
DROP FUNCTION IF EXISTS Func_BPeMapeamentoCampoUF;
DELIMITER $$
CREATE FUNCTION Func_BPeMapeamentoCampoUF(pUF_Id INT, pTabela VARCHAR(60), pRegistro_Id INT, pCampo VARCHAR(60))
  RETURNS VARCHAR(255) CHARSET utf8mb4
READS SQL DATA
BEGIN
  RETURN (SELECT M.Valor FROM BPeMapeamentoCampoUF M
           WHERE M.UF_Id = pUF_Id AND M.Tabela = pTabela AND M.Registro_Id = pRegistro_Id AND M.Campo = pCampo
           LIMIT 1);
END$$
DELIMITER ;
