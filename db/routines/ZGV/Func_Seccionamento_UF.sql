-- The abbreviation of the state of an agency's town, by the agency's code; NULL when the agency, its
-- town or the town's state is unknown.
DROP FUNCTION IF EXISTS Func_Seccionamento_UF;
DELIMITER $$
CREATE FUNCTION Func_Seccionamento_UF(pSeccionamento_Codigo VARCHAR(10)) RETURNS VARCHAR(2) CHARSET utf8mb4
READS SQL DATA
BEGIN
  RETURN (SELECT UF.Sigla FROM Seccionamento
            JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id
            JOIN UF ON UF.Id = Localidade.UF_Id
           WHERE Seccionamento.Codigo = pSeccionamento_Codigo
           LIMIT 1);
END$$
DELIMITER ;
