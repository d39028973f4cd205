-- The printed-form stock matching the filters as intervals of consecutive numbers, left in the
-- temporary table Proc_EstoqueIntervalo of the calling connection (recreated on every call, read by
-- the caller on the same connection). A text filter NULL or empty and a flag NULL filter nothing; a
-- flag 1 or 0 keeps the forms with that flag set or clear. pFuncionario is an employee's code: the
-- forms that employee holds. An interval is a run of consecutive numbers of one product at one agency
-- with one validity date (that of the stock entry the forms came in by; NULL shows "  /  /    "),
-- found as the numbers whose distance to their row number within the run's partition is the same.
-- Rows come by product, agency and first number.
DROP PROCEDURE IF EXISTS Proc_EstoqueIntervalo;
DELIMITER $$
CREATE PROCEDURE Proc_EstoqueIntervalo(IN pSeccionamento VARCHAR(10), IN pFuncionario VARCHAR(20),
  IN pProduto VARCHAR(20), IN pEmpresa VARCHAR(20), IN pModelo VARCHAR(20), IN pSerie VARCHAR(20),
  IN pUtilizado TINYINT, IN pCancelado TINYINT, IN pDestruido TINYINT, IN pEmTransito TINYINT,
  IN pExtraviado TINYINT)
MODIFIES SQL DATA
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_EstoqueIntervalo;
  CREATE TEMPORARY TABLE Proc_EstoqueIntervalo (
    Ordem INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Produto_Id INT NOT NULL,
    Produto_Codigo VARCHAR(20) NULL,
    Produto_Descricao VARCHAR(60) NULL,
    Empresa_Codigo VARCHAR(20) NULL,
    Modelo_Codigo VARCHAR(20) NULL,
    Serie_Codigo VARCHAR(20) NULL,
    NumeroInicial INT NOT NULL,
    NumeroFinal INT NOT NULL,
    Agencia_Id INT NULL,
    Agencia_Codigo VARCHAR(10) NULL,
    Agencia_Nome VARCHAR(60) NULL,
    DataValidade_AIDF VARCHAR(10) NULL
  );
  INSERT INTO Proc_EstoqueIntervalo (Produto_Id, Produto_Codigo, Produto_Descricao, Empresa_Codigo, Modelo_Codigo,
    Serie_Codigo, NumeroInicial, NumeroFinal, Agencia_Id, Agencia_Codigo, Agencia_Nome, DataValidade_AIDF)
  WITH Formas AS (
    SELECT pi.Produto_Id, pi.Numero, pi.Seccionamento_Id,
           (SELECT ei.DataValidade FROM EntradaEstoqueItem ei
             WHERE ei.EntradaEstoque_Id = pi.EntradaEstoque_Id AND ei.Produto_Id = pi.Produto_Id
               AND pi.Numero BETWEEN ei.NumeroInicial AND ei.NumeroFinal
             ORDER BY ei.Id LIMIT 1) AS DataValidade
      FROM ProdutoIndividual pi
      JOIN Produto p ON p.Id = pi.Produto_Id
      LEFT JOIN Seccionamento s ON s.Id = pi.Seccionamento_Id
      LEFT JOIN PessoaFuncionario f ON f.Pessoa_Id = pi.Pessoa_Id_Funcionario
     WHERE (NULLIF(pSeccionamento, '') IS NULL OR s.Codigo = pSeccionamento)
       AND (NULLIF(pFuncionario, '') IS NULL OR f.Codigo = pFuncionario)
       AND (NULLIF(pProduto, '') IS NULL OR p.Codigo = pProduto)
       AND (NULLIF(pEmpresa, '') IS NULL
            OR EXISTS (SELECT 1 FROM PessoaEmpresa e WHERE e.Pessoa_Id = p.Pessoa_Id_Empresa AND e.Codigo = pEmpresa))
       AND (NULLIF(pModelo, '') IS NULL
            OR EXISTS (SELECT 1 FROM ProdutoImpresso im JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id
                        WHERE im.Produto_id = p.Id AND mo.Codigo = pModelo))
       AND (NULLIF(pSerie, '') IS NULL
            OR EXISTS (SELECT 1 FROM ProdutoImpresso im JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id
                        WHERE im.Produto_id = p.Id AND se.Codigo = pSerie))
       AND (pUtilizado IS NULL OR pi.Utilizado = pUtilizado)
       AND (pCancelado IS NULL OR pi.Cancelado = pCancelado)
       AND (pDestruido IS NULL OR pi.Destruido = pDestruido)
       AND (pEmTransito IS NULL OR pi.EmTransito = pEmTransito)
       AND (pExtraviado IS NULL OR pi.Extraviado = pExtraviado)
  ),
  Corridas AS (
    SELECT Produto_Id, Numero, Seccionamento_Id, DataValidade,
           Numero - ROW_NUMBER() OVER (PARTITION BY Produto_Id, Seccionamento_Id, DataValidade ORDER BY Numero) AS Corrida
      FROM Formas
  )
  SELECT r.Produto_Id, p.Codigo, p.Descricao,
         (SELECT e.Codigo FROM PessoaEmpresa e WHERE e.Pessoa_Id = p.Pessoa_Id_Empresa LIMIT 1),
         (SELECT mo.Codigo FROM ProdutoImpresso im JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id
           WHERE im.Produto_id = p.Id ORDER BY im.Id LIMIT 1),
         (SELECT se.Codigo FROM ProdutoImpresso im JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id
           WHERE im.Produto_id = p.Id ORDER BY im.Id LIMIT 1),
         r.NumeroInicial, r.NumeroFinal, r.Seccionamento_Id, s.Codigo, s.Nome,
         IFNULL(DATE_FORMAT(r.DataValidade, '%d/%m/%Y'), '  /  /    ')
    FROM (SELECT Produto_Id, Seccionamento_Id, DataValidade, MIN(Numero) AS NumeroInicial, MAX(Numero) AS NumeroFinal
            FROM Corridas
           GROUP BY Produto_Id, Seccionamento_Id, DataValidade, Corrida) r
    JOIN Produto p ON p.Id = r.Produto_Id
    LEFT JOIN Seccionamento s ON s.Id = r.Seccionamento_Id
   ORDER BY r.Produto_Id, r.Seccionamento_Id, r.NumeroInicial;
END$$
DELIMITER ;
