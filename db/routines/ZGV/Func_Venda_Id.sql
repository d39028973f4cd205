-- The sale of a ticket (MSGPA50.Id): the newest sale that lists it, 0 when no sale does.
DROP FUNCTION IF EXISTS Func_Venda_Id;
DELIMITER $$
CREATE FUNCTION Func_Venda_Id(pPassagem_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN IFNULL((
    SELECT MAX(VB.Venda_Id)
      FROM VendaItemBPe VB
     WHERE VB.MSGPA50_Id = pPassagem_Id), 0);
END$$
DELIMITER ;
