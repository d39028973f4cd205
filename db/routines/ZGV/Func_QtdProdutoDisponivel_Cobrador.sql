-- How many forms of the product numbered pNumeroInicial to pNumeroFinal an agency may hand to a
-- collector: what it may send to another agency (Func_QtdProdutoDisponivel_Agencia), its own stock
-- free of every flag.
DROP FUNCTION IF EXISTS Func_QtdProdutoDisponivel_Cobrador;
DELIMITER $$
CREATE FUNCTION Func_QtdProdutoDisponivel_Cobrador(pProduto_Id INT, pConsumivel TINYINT, pNumeroInicial INT,
  pNumeroFinal INT, pSeccionamento_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN Func_QtdProdutoDisponivel_Agencia(pProduto_Id, pConsumivel, pNumeroInicial, pNumeroFinal, pSeccionamento_Id);
END$$
DELIMITER ;
