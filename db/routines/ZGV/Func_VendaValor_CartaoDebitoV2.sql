-- The debit-card amount of a sale without its PIX and wallet settlements: plan 15 less the PIX-like
-- TEF settlements made as debit when it has legacy payment lines, otherwise its "Cartão de débito"
-- payments.
DROP FUNCTION IF EXISTS Func_VendaValor_CartaoDebitoV2;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_CartaoDebitoV2(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, 15, 'Cartão de débito') - Func_VendaValor_AcertoPIX(pVenda_Id, 'Débito');
END$$
DELIMITER ;
