-- The id (PessoaEmpresa.Id) of the company that issues the BPe of a company's tickets at an agency:
-- the active row of that agency, else the company's active row for every agency; 0 when the company
-- issues no BPe there.
DROP FUNCTION IF EXISTS Func_EmpresaBpe;
DELIMITER $$
CREATE FUNCTION Func_EmpresaBpe(pEmpresa_Codigo VARCHAR(10), pSeccionamento_Codigo VARCHAR(10)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN IFNULL((
    SELECT B.PessoaEmpresa_Id_Emitente
      FROM BPeEmpresaEmitente B
      JOIN PessoaEmpresa E ON E.Id = B.PessoaEmpresa_Id
      LEFT JOIN Seccionamento S ON S.Id = B.Seccionamento_Id
     WHERE B.Ativo = 1
       AND E.Codigo = pEmpresa_Codigo
       AND (B.Seccionamento_Id IS NULL OR S.Codigo = pSeccionamento_Codigo)
     ORDER BY B.Seccionamento_Id IS NULL, B.Id DESC
     LIMIT 1), 0);
END$$
DELIMITER ;
