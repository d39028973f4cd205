-- Records one inventory movement of an agency: the range pNumero_Inicial to pNumero_Final of a
-- numbered product leaving ("Saída") or coming back ("Entrada"), stamped with the database's clock.
DROP PROCEDURE IF EXISTS Proc_ProdutoInventario;
DELIMITER $$
CREATE PROCEDURE Proc_ProdutoInventario(IN pTipo VARCHAR(10), IN pSeccionamento_Id INT, IN pProduto_Id INT,
  IN pNumero_Inicial INT, IN pNumero_Final INT)
MODIFIES SQL DATA
BEGIN
  INSERT INTO InventarioEstoque (Tipo, Seccionamento_Id, Produto_Id, NumeroInicial, NumeroFinal, Quantidade,
                                 DataRegistro, HoraRegistro)
  VALUES (pTipo, pSeccionamento_Id, pProduto_Id, pNumero_Inicial, pNumero_Final, pNumero_Final - pNumero_Inicial + 1,
          CURRENT_DATE, CURRENT_TIME);
END$$
DELIMITER ;
