-- The PIX amount of a sale: its PIX TEF settlements when it has legacy payment lines (no plan is PIX,
-- hence plan -1), otherwise the sum of its "Pix" payments; 0 when none.
DROP FUNCTION IF EXISTS Func_VendaValor_PIXV2;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_PIXV2(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, -1, 'Pix') + Func_VendaValor_AcertoPIX(pVenda_Id, 'PIX');
END$$
DELIMITER ;
