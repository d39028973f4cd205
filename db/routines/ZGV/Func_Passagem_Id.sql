-- The ticket (MyOrb.MSGPA50.Id) of a sale: the newest ticket among the sale's BPe, fiscal-printer and
-- printed-form items, which for a substitution or exchange sale is its new ticket (the old one belongs
-- to the sale it was sold in); 0 when the sale has no item.
DROP FUNCTION IF EXISTS Func_Passagem_Id;
DELIMITER $$
CREATE FUNCTION Func_Passagem_Id(pVenda_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT MAX(t.MSGPA50_Id) FROM (
      SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
      UNION ALL SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id
      UNION ALL SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = pVenda_Id) t), 0);
END$$
DELIMITER ;
