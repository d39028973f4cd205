-- The ticket (MyOrb.MSGPA50.Id) of a sale, among its BPe, fiscal-printer and printed-form items: for a
-- substitution or exchange sale its new ticket, the lowest item that is the linked ticket of a link of
-- type 3 (substitution) or 10 (issue) and is neither a re-marking fee ("25") nor an insurance ("27")
-- voucher (a NULL type is neither); for any other sale its lowest item. 0 when the sale has no item.
DROP FUNCTION IF EXISTS Func_Passagem_Id;
DELIMITER $$
CREATE FUNCTION Func_Passagem_Id(pVenda_Id INT) RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vNova INT DEFAULT NULL;
  SELECT MIN(t.MSGPA50_Id) INTO vNova FROM (
      SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
      UNION ALL SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id
      UNION ALL SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = pVenda_Id) t
    JOIN MyOrb.MSGPA50 P ON P.Id = t.MSGPA50_Id
   WHERE IFNULL(P.TipoBilh, '') NOT IN ('25', '27')
     AND EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V
                  WHERE V.Passagem_Id_Vinculada = t.MSGPA50_Id AND V.Tipo IN (3, 10));
  IF vNova IS NOT NULL THEN
    RETURN vNova;
  END IF;
  RETURN IFNULL((SELECT MIN(t.MSGPA50_Id) FROM (
      SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
      UNION ALL SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id
      UNION ALL SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = pVenda_Id) t
    WHERE t.MSGPA50_Id > 0), 0);
END$$
DELIMITER ;
