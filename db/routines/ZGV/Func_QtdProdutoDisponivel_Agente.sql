-- How many forms of the product numbered pNumeroInicial to pNumeroFinal the origin agent of an agency
-- may pass on: forms at the agency held by pAgenteOrigem (NULL: the agency's own stock, no holding
-- employee) neither used, cancelled, destroyed, lost nor in transit. pConsumivel and pAgenteDestino are
-- part of the call; the destination does not change what the origin holds.
DROP FUNCTION IF EXISTS Func_QtdProdutoDisponivel_Agente;
DELIMITER $$
CREATE FUNCTION Func_QtdProdutoDisponivel_Agente(pProduto_Id INT, pConsumivel TINYINT, pNumeroInicial INT,
  pNumeroFinal INT, pSeccionamento_Id INT, pAgenteOrigem INT, pAgenteDestino INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM ProdutoIndividual
           WHERE Produto_Id = pProduto_Id AND Numero BETWEEN pNumeroInicial AND pNumeroFinal
             AND Seccionamento_Id = pSeccionamento_Id AND Pessoa_Id_Funcionario <=> pAgenteOrigem
             AND Utilizado = 0 AND Cancelado = 0 AND Destruido = 0 AND Extraviado = 0 AND EmTransito = 0);
END$$
DELIMITER ;
