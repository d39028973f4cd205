-- The computerised ticket forms an agent may print the next ticket on: for each product, the first free
-- form (lowest company, model, series, number) that agent pFuncionario (PessoaFuncionario.Codigo) holds
-- at agency pSeccionamento. Free: a numbered printed form of kind "Passagem", computerised, not
-- consumable, in divisible packages, not used, cancelled, destroyed or in transit. pEmpresa and
-- pSubTipo narrow the forms when not blank; Impressora is the printer of the product at terminal
-- pTerminal (the Seccionamentopdv key as text).
DROP PROCEDURE IF EXISTS Proc_EstoqueInformatizadoDisponivel1;
DELIMITER $$
CREATE PROCEDURE Proc_EstoqueInformatizadoDisponivel1(IN pSeccionamento VARCHAR(10), IN pFuncionario VARCHAR(10),
  IN pEmpresa VARCHAR(10), IN pSubTipo VARCHAR(20), IN pTerminal VARCHAR(20))
READS SQL DATA
BEGIN
  SELECT Seccionamento_Id, Produto_Id, Produto_Codigo, Produto_Descricao, Empresa_Codigo, Empresa_NomeUsual, Tipo, SubTipo,
         Modelo_Codigo, Serie_Codigo, Numero, DataValidade_AIDF, Impressora
    FROM (SELECT s.Id AS Seccionamento_Id, p.Id AS Produto_Id, p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao,
                 pe.Codigo AS Empresa_Codigo, ep.NomeUsual AS Empresa_NomeUsual, im.Tipo, im.SubTipo,
                 mo.Codigo AS Modelo_Codigo, se.Codigo AS Serie_Codigo, pi.Numero,
                 Func_DataValidadeAIDF(pi.EntradaEstoque_Id, p.Id, pi.Numero) AS DataValidade_AIDF,
                 (SELECT pim.Impressora FROM ProdutoImpressora pim
                   WHERE pim.Produto_Id = p.Id AND pim.SeccionamentoPDV_Id = CAST(NULLIF(TRIM(pTerminal), '') AS SIGNED)
                   ORDER BY pim.Id LIMIT 1) AS Impressora,
                 ROW_NUMBER() OVER (PARTITION BY p.Id ORDER BY pe.Codigo, mo.Codigo, se.Codigo, pi.Numero) AS Ordem
            FROM ProdutoIndividual pi
            JOIN Seccionamento s ON s.Id = pi.Seccionamento_Id
            JOIN PessoaFuncionario f ON f.Pessoa_Id = pi.Pessoa_Id_Funcionario
            JOIN Produto p ON p.Id = pi.Produto_Id
            JOIN Embalagem em ON em.Id = p.Embalagem_Id
            JOIN ProdutoImpresso im ON im.Produto_id = p.Id
            JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id
            JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id
            LEFT JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa
            LEFT JOIN Pessoa ep ON ep.Id = pe.Pessoa_Id
           WHERE im.Tipo = 'Passagem' AND p.Tipo = 'Impresso' AND p.Numerado = 1 AND p.Consumivel = 0 AND em.Divisivel = 1
             AND im.Informatizado = 1 AND pi.Utilizado = 0 AND pi.Cancelado = 0 AND pi.Destruido = 0 AND pi.EmTransito = 0
             AND s.Codigo = pSeccionamento AND f.Codigo = pFuncionario
             AND (IFNULL(TRIM(pEmpresa), '') = '' OR pe.Codigo = pEmpresa)
             AND (IFNULL(TRIM(pSubTipo), '') = '' OR im.SubTipo = pSubTipo)) primeiro
   WHERE Ordem = 1
   ORDER BY Empresa_Codigo, Produto_Codigo;
END$$
DELIMITER ;
