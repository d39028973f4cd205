-- The validity date of the printing authorisation of a numbered form: the DataValidade of the item of
-- stock entry pEntradaEstoque_Id for product pProduto_Id whose number range holds pNumero; NULL when
-- there is none or it has no date.
DROP FUNCTION IF EXISTS Func_DataValidadeAIDF;
DELIMITER $$
CREATE FUNCTION Func_DataValidadeAIDF(pEntradaEstoque_Id INT, pProduto_Id INT, pNumero INT) RETURNS DATE
READS SQL DATA
BEGIN
  RETURN (SELECT DataValidade FROM EntradaEstoqueItem
           WHERE EntradaEstoque_Id = pEntradaEstoque_Id AND Produto_Id = pProduto_Id
             AND pNumero BETWEEN NumeroInicial AND NumeroFinal
           ORDER BY Id LIMIT 1);
END$$
DELIMITER ;
