-- The debit-card amount of a sale (plan 15), by Func_VendaValor_Forma.
DROP FUNCTION IF EXISTS Func_VendaValor_CartaoDebito;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_CartaoDebito(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, 15, 'Cartão de débito');
END$$
DELIMITER ;
