-- The credit-card amount of a sale without its PIX and wallet settlements: plan 14 less the PIX-like
-- TEF settlements made as credit when it has legacy payment lines, otherwise its "Cartão de crédito"
-- payments.
DROP FUNCTION IF EXISTS Func_VendaValor_CartaoCreditoV2;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_CartaoCreditoV2(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, 14, 'Cartão de crédito') - Func_VendaValor_AcertoPIX(pVenda_Id, 'Crédito');
END$$
DELIMITER ;
