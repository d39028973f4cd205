-- The tickets of a sale from every item table (printed-form, fiscal-printer and BPe items), left in
-- the connection's table Proc_ConsVendaItem, one row per item in ticket order.
DROP PROCEDURE IF EXISTS Proc_ConsVendaItem;
DELIMITER $$
CREATE PROCEDURE Proc_ConsVendaItem(pVenda_Id INT)
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsVendaItem;
  CREATE TEMPORARY TABLE Proc_ConsVendaItem
  SELECT Itens.Item, Itens.Venda_Id, P.Id, P.Empresa, P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie,
         P.Bilhete, P.TipoBilh, P.SitBilh, P.Poltrona, P.CodLin, P.CodOrig, P.CodDes, P.Viagem, P.HorPart,
         P.NomePass, P.Tarifa, P.TaxaEmb, P.Seguro, P.Pedagio, P.Balsa
    FROM (SELECT 'VendaItem' AS Item, VI.Venda_Id, VI.MSGPA50_Id FROM VendaItem VI WHERE VI.Venda_Id = pVenda_Id
          UNION ALL
          SELECT 'VendaItemECF', VE.Venda_Id, VE.MSGPA50_Id FROM VendaItemECF VE WHERE VE.Venda_Id = pVenda_Id
          UNION ALL
          SELECT 'VendaItemBPe', VB.Venda_Id, VB.MSGPA50_Id FROM VendaItemBPe VB WHERE VB.Venda_Id = pVenda_Id) Itens
    JOIN MyOrb.MSGPA50 P ON P.Id = Itens.MSGPA50_Id
   ORDER BY P.Id, Itens.Item;
END$$
DELIMITER ;
