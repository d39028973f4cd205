-- The number of tickets of a sale still in force: its items (as Func_QtdItensVenda counts them) whose
-- ticket is normal ("N"); an item without a ticket row does not count.
DROP FUNCTION IF EXISTS Func_QtdItensVendaAtivo;
DELIMITER $$
CREATE FUNCTION Func_QtdItensVendaAtivo(pVenda_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM (
            SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
            UNION ALL SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id
            UNION ALL SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = pVenda_Id) Itens
           JOIN MyOrb.MSGPA50 P ON P.Id = Itens.MSGPA50_Id
          WHERE P.SitBilh = 'N');
END$$
DELIMITER ;
