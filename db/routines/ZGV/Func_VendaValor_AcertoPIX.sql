-- What a sale with legacy payment lines took through PIX-like TEF settlements (an AcertoTEF sale
-- settlement with an AcertoTEFPIX satellite): pForma 'PIX' the PIX ones, 'Carteira' the digital-wallet
-- ones (Descricao "Carteira Digital"), 'Débito' / 'Crédito' all of them settled as debit (TipoCartao
-- 0) / credit, which the card plans 15 / 14 already hold. 0 for a sale without legacy lines, whose
-- forms come from its payments.
DROP FUNCTION IF EXISTS Func_VendaValor_AcertoPIX;
DELIMITER $$
CREATE FUNCTION Func_VendaValor_AcertoPIX(pVenda_Id INT, pForma VARCHAR(10)) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  IF NOT EXISTS (SELECT 1 FROM VendaPlanoAcerto WHERE Venda_Id = pVenda_Id) THEN
    RETURN 0;
  END IF;
  RETURN IFNULL((SELECT SUM(T.Valor)
                   FROM AcertoTEF T
                  WHERE T.Venda_Id = pVenda_Id AND T.TipoTransacao = 'VENDA'
                    AND EXISTS (SELECT 1 FROM AcertoTEFPIX X WHERE X.AcertoTEF_Id = T.Id)
                    AND CASE pForma
                          WHEN 'PIX' THEN IFNULL(T.Descricao, '') <> 'Carteira Digital'
                          WHEN 'Carteira' THEN T.Descricao = 'Carteira Digital'
                          WHEN 'Débito' THEN T.TipoCartao = 0
                          ELSE T.TipoCartao <> 0
                        END), 0);
END$$
DELIMITER ;
