-- The cash amount of a sale (plan 10), by Func_VendaValor_Forma.
DROP FUNCTION IF EXISTS Func_VendaValor_Dinheiro;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_Dinheiro(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, 10, 'Dinheiro');
END$$
DELIMITER ;
