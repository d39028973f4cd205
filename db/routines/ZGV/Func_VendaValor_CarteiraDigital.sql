-- The digital-wallet amount of a sale: its wallet TEF settlements when it has legacy payment lines (no
-- plan is the wallet, hence plan -1), otherwise the sum of its "Carteira digital" payments; 0 when none.
DROP FUNCTION IF EXISTS Func_VendaValor_CarteiraDigital;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_CarteiraDigital(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN Func_VendaValor_Forma(pVenda_Id, -1, 'Carteira digital') + Func_VendaValor_AcertoPIX(pVenda_Id, 'Carteira');
END$$
DELIMITER ;
