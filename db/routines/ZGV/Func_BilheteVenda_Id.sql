-- The sale of a ticket: the ticket of company pEmpresa (as stored), model and series (trimmed; padded
-- here to the stored form) and number pBilhete, and the newest sale that holds it as a BPe, fiscal
-- printer or printed-form item; 0 when there is no such ticket or sale.
DROP FUNCTION IF EXISTS Func_BilheteVenda_Id;
DELIMITER $$
CREATE FUNCTION Func_BilheteVenda_Id(pEmpresa VARCHAR(5), pModelo VARCHAR(10), pSerie VARCHAR(5), pBilhete INT)
RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vPassagem_Id INT DEFAULT NULL;
  SELECT Id INTO vPassagem_Id FROM MyOrb.MSGPA50
   WHERE Codigo = pEmpresa AND Modelo = LPAD(TRIM(pModelo), 10, ' ') AND Serie = LPAD(TRIM(pSerie), 5, ' ')
     AND Bilhete = LPAD(pBilhete, 10, '0')
   ORDER BY Id LIMIT 1;
  IF vPassagem_Id IS NULL THEN
    RETURN 0;
  END IF;
  RETURN IFNULL((SELECT MAX(t.Venda_Id) FROM (
      SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = vPassagem_Id
      UNION ALL SELECT Venda_Id FROM VendaItemECF WHERE MSGPA50_Id = vPassagem_Id
      UNION ALL SELECT Venda_Id FROM VendaItem WHERE MSGPA50_Id = vPassagem_Id) t), 0);
END$$
DELIMITER ;
