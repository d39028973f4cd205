-- The credit-card amount of a sale (plan 14), by Func_VendaValor_Forma.
DROP FUNCTION IF EXISTS Func_VendaValor_CartaoCredito;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_CartaoCredito(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, 14, 'Cartão de crédito');
END$$
DELIMITER ;
