-- How many forms of the product numbered pNumeroInicial to pNumeroFinal an agency may send: its own
-- stock (no holding employee) neither used, cancelled, destroyed, lost nor in transit. pConsumivel is
-- the product's flag, part of the call; a consumable's forms follow the same flags.
DROP FUNCTION IF EXISTS Func_QtdProdutoDisponivel_Agencia;
DELIMITER $$
CREATE FUNCTION Func_QtdProdutoDisponivel_Agencia(pProduto_Id INT, pConsumivel TINYINT, pNumeroInicial INT,
  pNumeroFinal INT, pSeccionamento_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM ProdutoIndividual
           WHERE Produto_Id = pProduto_Id AND Numero BETWEEN pNumeroInicial AND pNumeroFinal
             AND Seccionamento_Id = pSeccionamento_Id AND Pessoa_Id_Funcionario IS NULL
             AND Utilizado = 0 AND Cancelado = 0 AND Destruido = 0 AND Extraviado = 0 AND EmTransito = 0);
END$$
DELIMITER ;
