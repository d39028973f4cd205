-- The payment-link amount of a sale: 0 when it has legacy payment lines (links are payments only, hence
-- plan -1), otherwise the sum of its "Pagamento por link" payments.
DROP FUNCTION IF EXISTS Func_VendaValor_PagamentoPorLink;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_PagamentoPorLink(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, -1, 'Pagamento por link');
END$$
DELIMITER ;
