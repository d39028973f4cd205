-- The number of tickets of a sale: its BPe, fiscal-printer and printed-form items; 0 for an unknown sale.
DROP FUNCTION IF EXISTS Func_QtdItensVenda;
DELIMITER $$
CREATE FUNCTION Func_QtdItensVenda(pVenda_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = pVenda_Id)
       + (SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = pVenda_Id)
       + (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = pVenda_Id);
END$$
DELIMITER ;
