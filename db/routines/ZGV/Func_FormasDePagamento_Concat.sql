-- The payment forms of a sale as one text, in name order and each once: the descriptions of its legacy
-- payment plans when it has any, otherwise the types of its payments; the empty text when none.
DROP FUNCTION IF EXISTS Func_FormasDePagamento_Concat;
DELIMITER $$
CREATE FUNCTION Func_FormasDePagamento_Concat(pVenda_Id INT) RETURNS VARCHAR(500)
READS SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM VendaPlanoAcerto WHERE Venda_Id = pVenda_Id) THEN
    RETURN IFNULL((SELECT GROUP_CONCAT(DISTINCT IFNULL(PP.Descricao, PA.Planopagto_Id) ORDER BY 1 SEPARATOR ', ')
                     FROM VendaPlanoAcerto VPA
                     JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id
                     LEFT JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id
                    WHERE VPA.Venda_Id = pVenda_Id), '');
  END IF;
  RETURN IFNULL((SELECT GROUP_CONCAT(DISTINCT VP.Tipo ORDER BY VP.Tipo SEPARATOR ', ')
                   FROM VendaPagamento VP WHERE VP.Venda_Id = pVenda_Id), '');
END$$
DELIMITER ;
