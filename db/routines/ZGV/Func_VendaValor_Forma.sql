-- What a sale took in one payment form: the sum of its legacy payment lines of plan pPlano when the
-- sale has any legacy line, otherwise the sum of its payments of type pTipo; 0 when none.
DROP FUNCTION IF EXISTS Func_VendaValor_Forma;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_Forma(pVenda_Id INT, pPlano INT, pTipo VARCHAR(40)) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM VendaPlanoAcerto WHERE Venda_Id = pVenda_Id) THEN
    RETURN IFNULL((SELECT SUM(PA.Valor)
                     FROM VendaPlanoAcerto VPA
                     JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id
                    WHERE VPA.Venda_Id = pVenda_Id AND PA.Planopagto_Id = pPlano), 0);
  END IF;
  RETURN IFNULL((SELECT SUM(VP.Valor) FROM VendaPagamento VP
                  WHERE VP.Venda_Id = pVenda_Id AND VP.Tipo = pTipo), 0);
END$$
DELIMITER ;
